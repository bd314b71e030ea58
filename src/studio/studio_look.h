// The studio screens' shared look: the violet backdrop behind the wizard and the portfolio.
#pragma once

namespace ie {
class Node;
}

namespace studio {
void StudioBackdrop(ie::Node& root);
}
