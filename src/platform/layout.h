// Layout maths shared by Node::WorldRect, the engine's hit tests and the draw traversal.
#pragma once

#include "platform/node.h"

namespace ie::layout {

// Maps a node's local design pixels to the canvas: canvas = origin + local * scale.
struct Xf {
    float ox = 0, oy = 0, sx = 1, sy = 1;
};

// The node's own rectangle on the canvas, and the transform its children use (the
// node's scale applied, and a ScrollList's scroll).
void Place(const Node& n, const Xf& parent, RectF* rect, Xf* content);

// The transform the children of n use; identity for nullptr.
Xf ContentXf(const Node* n);

RectF Intersect(const RectF& a, const RectF& b);

} // namespace ie::layout
