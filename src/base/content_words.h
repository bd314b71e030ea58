// Four-language texts in content files, written as {"en": ..., "ru": ..., "tr": ..., "es": ...}.
#pragma once

#include "base/local_texts.h"
#include "platform/content.h"

// The object `field` of `at`; a missing object or language is recorded in the file.
LocalWords ReadLocalWords(ie::ContentFile& file, const ie::ContentValue& at, const char* field);
