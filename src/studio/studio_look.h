// The studio screens' shared look: the violet backdrop behind the wizard and the portfolio,
// and their way back to the office.
#pragma once

namespace ie {
class Node;
}

namespace studio {
void StudioBackdrop(ie::Node& root);
void BackToOfficeButton(ie::Node& root); ///< "BackButton" at the foot of the screen (Escape too)
}
