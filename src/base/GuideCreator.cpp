#include "base/GuideCreator.h"

#include "platform/field_registry.h"

int GuideCreator::GuideBitti = 0;

void GuideCreator::ResetStatics() {
    GuideBitti = 0;
}

IE_FIELD(GuideCreator, GuideBitti);
