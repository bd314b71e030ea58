#include "base/EmailinboxState.h"

IE_STATE_DEFINE(EmailinboxState, "Emailinbox", IE_EMAILINBOX_STATE_FIELDS);
