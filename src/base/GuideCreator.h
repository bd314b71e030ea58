// Whether the guides are done, as the boot and the travel see it. State only; the guides'
// behaviour gets a controller of its own.
#pragma once

class GuideCreator {
public:
    static int GuideBitti; ///< the guides are done; "GuideTaken4"

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
