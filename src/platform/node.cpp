// Node: hierarchy, active flags and layout. Lifecycle calls go through the node's engine.
#include "platform/node.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "platform/widgets.h"

namespace ie {

// Keeps the ownership tree of nodes and derives canvas rectangles from it. A parent owns its
// children through unique_ptr, while parent_ is a plain back pointer, so moving a node between
// parents has to update both. Nodes in an engine's live tree report additions, removals and
// changes of effective activity to that engine; outside one, these changes are silent. Layout
// recurses up to the topmost ancestor and then works downwards, turning each parent's transform
// into the one its children use.
Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    if (engine_) {
        engine_->OnNodeFreed(this);
    } else {
        // A subtree dropped outside the live tree: its routines were stopped when it left.
        for (auto& b : behaviours_) {
            // Only a behaviour that has awoken gets OnDestroy, and the flag is set before the call
            // so it cannot run twice.
            if (b->awoken_ && !b->destroyCalled_) {
                b->destroyCalled_ = true;
                b->OnDestroy();
            }
        }
    }
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    if (engine_) engine_->OnSubtreeAdded(raw);
    return raw;
}

Node* Node::CreateChild(const std::string& name) { return AddChild(std::make_unique<Node>(name)); }

std::unique_ptr<Node> Node::TakeChild(Node* c) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == c) {
            // Ownership moves out first, so erase drops an empty slot and not the node.
            std::unique_ptr<Node> out = std::move(*it);
            children_.erase(it);
            out->parent_ = nullptr;
            return out;
        }
    }
    return nullptr;
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_ || isRoot_) return nullptr;
    // The engine is told while the node still hangs in its old place.
    if (engine_) engine_->OnSubtreeRemoving(this);
    return parent_->TakeChild(this);
}

void Node::SetParent(Node* newParent) {
    // A node without a parent is owned by someone else, so there is no unique_ptr here to move;
    // AddChild is the way in for it.
    if (!newParent || newParent == parent_ || !parent_ || isRoot_) return;
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    Engine* from = engine_;
    Engine* to = newParent->engine_;
    // Read before the move, because afterwards the walk upwards goes through the new parent.
    bool wasActive = activeInHierarchy();
    if (from && from != to) from->OnSubtreeRemoving(this);
    std::unique_ptr<Node> self = parent_->TakeChild(this);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    // A move within one engine is neither a removal nor an addition; it reports only a changed
    // effective state, as when a visible node lands under a hidden parent.
    if (to && from != to) {
        to->OnSubtreeAdded(this);
    } else if (to && wasActive != activeInHierarchy()) {
        to->OnActiveChanged(this, activeInHierarchy());
    }
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int from = siblingIndex();
    int last = static_cast<int>(sib.size()) - 1;
    int to = std::clamp(index, 0, last);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(sib[static_cast<size_t>(from)]);
    sib.erase(sib.begin() + from);
    // The index counts positions after the removal: in A B C D, moving A to 2 gives B C A D.
    sib.insert(sib.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Node* Node::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::FindDescendant(std::string_view name) const {
    // Each child's subtree is searched before its next sibling, so a deep match under the first
    // child beats the second child itself.
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n && !n->isRoot_; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    // Under an inactive ancestor both readings are false, so the flag changes without a call to
    // the engine.
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    if (engine_ && was != now) engine_->OnActiveChanged(this, now);
}

namespace layout {

void Place(const Node& n, const Xf& parent, RectF* rect, Xf* content) {
    float kx = n.scale * n.scaleXY.x, ky = n.scale * n.scaleXY.y;
    float w = n.size.x * parent.sx, h = n.size.y * parent.sy;
    float cx = parent.ox + n.pos.x * parent.sx + w * 0.5f;
    float cy = parent.oy + n.pos.y * parent.sy + h * 0.5f;
    // Shrinks or grows about the centre. Under an identity parent, x 100, width 200 and scale 0.5
    // give centre 200, left edge 150 and width 100.
    RectF r{cx - w * kx * 0.5f, cy - h * ky * 0.5f, w * kx, h * ky};
    if (rect) *rect = r;
    if (content) {
        *content = Xf{r.x, r.y, parent.sx * kx, parent.sy * ky};
        // Scroll is in the list's content pixels, hence the factor: scroll 40 at scale 0.5 lifts
        // the children by 20. The list's own rectangle is already set and stays put.
        if (auto* list = n.As<ScrollList>()) content->oy -= list->scroll * content->sy;
    }
}

Xf ContentXf(const Node* n) {
    if (!n) return Xf{};
    Xf out;
    Place(*n, ContentXf(n->parent()), nullptr, &out);
    return out;
}

RectF Intersect(const RectF& a, const RectF& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Without the clamp, disjoint inputs would give negative sizes: x ranges 0 to 10 and 20 to 30
    // leave x0 = 20 and x1 = 10, so the width becomes 0.
    return RectF{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace layout

RectF Node::WorldRect() const {
    RectF r;
    layout::Place(*this, layout::ContentXf(parent_), &r, nullptr);
    return r;
}

Vec2 Node::WorldScaleXY() const {
    Vec2 s{1, 1};
    for (const Node* n = this; n; n = n->parent_) {
        s.x *= n->scale * n->scaleXY.x;
        s.y *= n->scale * n->scaleXY.y;
    }
    return s;
}

float Node::WorldScale() const {
    Vec2 s = WorldScaleXY();
    return std::min(s.x, s.y);
}

void Node::AttachWidget(std::unique_ptr<Widget> w) {
    // Must precede the assignment below, which frees the old widget.
    if (widget_ && engine_) engine_->OnWidgetReplaced(widget_.get());
    if (w) w->node = this;
    widget_ = std::move(w);
}

void Node::AttachBehaviour(std::unique_ptr<Behaviour> b) {
    if (!b) return;
    Behaviour* raw = b.get();
    raw->node_ = this;
    behaviours_.push_back(std::move(b));
    if (engine_) engine_->OnBehaviourAttached(raw);
}

Animator* Node::AddAnimator() {
    // A repeated call returns the existing animator with its state, so pointers handed out earlier
    // stay valid.
    if (!animator_) animator_ = std::make_unique<Animator>();
    return animator_.get();
}

ParticleEmitter* Node::AddParticles() {
    if (!particles_) particles_ = std::make_unique<ParticleEmitter>();
    return particles_.get();
}

} // namespace ie
