// The club's two-page introduction, shown until it was read once ("GuideTaken5").
#pragma once

#include "platform/behaviour.h"

namespace ie {
class Node;
}

class DansGuide : public ie::Behaviour {
public:
    ie::Node* _Guides = nullptr; ///< the panel
    ie::Node* _guide1 = nullptr; ///< its two pages
    ie::Node* _guide2 = nullptr;

    void Guide1(); ///< the first page's button: on to the second
    void Guide2(); ///< the second page's button: read, closed
};
