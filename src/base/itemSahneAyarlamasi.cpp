#include "base/itemSahneAyarlamasi.h"


IE_STATE_DEFINE(itemSahneAyarlamasi, IE_ITEMSAHNEAYARLAMASI_FIELDS);

