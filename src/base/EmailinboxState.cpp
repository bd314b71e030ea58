/*
 * Expands the inbox field list, passing "Emailinbox" as the name.
 */
#include "base/EmailinboxState.h"

IE_STATE_DEFINE_AS(EmailinboxState, "Emailinbox", IE_EMAILINBOX_STATE_FIELDS);
