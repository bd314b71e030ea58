#include "base/OfflineinvestEarnings.h"


IE_STATE_DEFINE(OfflineinvestEarnings, IE_OFFLINEINVESTEARNINGS_FIELDS);

