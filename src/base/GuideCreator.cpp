/*
 * Expands the tutorial field list into GuideCreator's shared state definitions.
 */
#include "base/GuideCreator.h"


IE_STATE_DEFINE(GuideCreator, IE_GUIDECREATOR_FIELDS);

