// The studio screens' shared look: the violet backdrop behind the wizard and the portfolio,
// and their way back to the office.
#pragma once

namespace ie {
class Node;
}

namespace studio {
void StudioBackdrop(ie::Node& root);
void BackToOfficeButton(ie::Node& root); ///< "BackButton" at the foot of the screen (Escape too)
// "BackButton" as a round cross at (x, y) of the wizard's header: out of the wizard, to the office.
void LeaveWizardButton(ie::Node& header, float x, float y);
}
