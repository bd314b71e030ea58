// Whether the guides are done, as the boot and the travel see it. State only; the guides'
// behaviour gets a controller of its own.
#pragma once

#include "base/state_table.h"

#define IE_GUIDECREATOR_FIELDS(X)                                  \
    X(int, GuideBitti, 0) /* the guides are done; "GuideTaken4" */

class GuideCreator {
public:
    IE_STATE_FIELDS(IE_GUIDECREATOR_FIELDS)
};
