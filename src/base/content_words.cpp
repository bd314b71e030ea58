/*
 * Reads one text per language; the key order must match LocalWords' columns, and after a failure
 * the remaining texts stay empty.
 */
#include "base/content_words.h"

LocalWords ReadLocalWords(ie::ContentFile& file, const ie::ContentValue& at, const char* field) {
    static constexpr const char* kLanguages[] = {"en", "ru", "tr", "es"};
    const ie::ContentValue& texts = file.Object(at, field);
    LocalWords out;
    for (size_t k = 0; k < out.size() && file.ok(); ++k) out[k] = file.Text(texts, kLanguages[k]);
    return out;
}
