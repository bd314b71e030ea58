// Input routing: hit tests in drawing order, pointer press/drag/release, text and keys.
#include <cmath>

#include "platform/engine.h"
#include "platform/engine_impl.h"

namespace ie {

namespace {

// A drag longer than this (design px) over a scroll list is a scroll, not a tap.
constexpr float kDragSlop = 20.0f;

// A scroll list cuts its children to its rect even when clipChildren is off. Drawing and hit tests
// share this rule, so both cut the same nodes.
bool Clips(const Node& n) { return n.clipChildren || n.As<ScrollList>() != nullptr; }

// Visits the active subtree below n in drawing order with each node's geometry.
template <class F>
void VisitBelow(Node& n, const layout::Xf& parent, const RectF& clip, bool clipped, int depth, F& f) {
    for (auto& c : n.children()) {
        // Skipping a node skips its whole subtree, so children of an inactive parent are not
        // visited even if active themselves.
        if (!c->activeSelf() || c->destroyed()) continue;
        RectF r;
        layout::Xf inner;
        layout::Place(*c, parent, &r, &inner);
        // The visitor gets the clip of the node's ancestors; the node's own clip applies only to
        // its children.
        f(*c, r, inner, clip, clipped, depth);
        RectF kidClip = clip;
        bool kidClipped = clipped;
        if (Clips(*c)) {
            // Nested clips shrink to their overlap. While clipped is false, clip holds no usable
            // rect, so the outermost clipping node starts from its own.
            kidClip = clipped ? layout::Intersect(clip, r) : r;
            kidClipped = true;
        }
        VisitBelow(*c, inner, kidClip, kidClipped, depth + 1, f);
    }
}

// The topmost raycast target under p below n: later siblings and deeper nodes first.
Node* HitBelow(Node& n, const layout::Xf& parent, const RectF& clip, bool clipped, Vec2 p) {
    auto& kids = n.children();
    // Counts down without wrapping below zero: three children give 2, 1, 0, and no children end
    // the loop at once.
    for (size_t i = kids.size(); i-- > 0;) {
        Node* c = kids[i].get();
        if (!c->activeSelf() || c->destroyed()) continue;
        RectF r;
        layout::Xf inner;
        layout::Place(*c, parent, &r, &inner);
        RectF kidClip = clip;
        bool kidClipped = clipped;
        if (Clips(*c)) {
            kidClip = clipped ? layout::Intersect(clip, r) : r;
            kidClipped = true;
        }
        // A point outside a clip rules out the whole subtree. Without a clip the children are
        // searched even when p misses the parent, since they may stick out of it.
        if (!kidClipped || kidClip.Contains(p.x, p.y))
            if (Node* h = HitBelow(*c, inner, kidClip, kidClipped, p)) return h;
        Widget* w = c->widget();
        // Tested after the children because they are drawn over their parent. A returned node
        // always has a widget, which HitTestFull relies on.
        if (w && w->raycastTarget && r.Contains(p.x, p.y) && (!clipped || clip.Contains(p.x, p.y))) return c;
    }
    return nullptr;
}

// The open drop-down list whose option row lies under p, the last drawn winning. Lists place
// their rows from their node's own world rect, so the walk lays nothing out: a hit test runs
// every frame a toast shows, over the whole tree.
void OpenOptionBelow(const Node& n, Vec2 p, Dropdown** open, int* option) {
    for (const auto& c : n.children()) {
        if (!c->activeSelf() || c->destroyed()) continue;
        if (const Widget* w = c->widget(); w && w->raycastTarget)
            if (auto* dd = c->As<Dropdown>(); dd && dd->expanded)
                if (int o = dd->OptionAt(p); o >= 0) *open = dd, *option = o;
        OpenOptionBelow(*c, p, open, option);
    }
}

Vec2 Centre(const Node& n) {
    RectF r = n.WorldRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

} // namespace

// The defaults mean nothing was hit. A blocked hit still names its node and widget.
struct Engine::Hit {
    Node* node = nullptr;
    Widget* widget = nullptr;
    bool blocked = false;         ///< the topmost target is not interactable
    Dropdown* dropdown = nullptr; ///< set with option when an open list's row is hit
    int option = -1;
};

void Engine::VisitDrawOrder(const std::function<void(const DrawItem&)>& visit) {
    auto f = [&](Node& n, const RectF& r, const layout::Xf& inner, const RectF& clip, bool clipped, int depth) {
        DrawItem d;
        d.node = &n;
        d.rect = r;
        d.scale = {inner.sx, inner.sy};
        d.clipped = clipped;
        d.clip = clip;
        d.depth = depth;
        visit(d);
    };
    // The persistent tree comes second and so lies over the scene; HitTestFull searches the two in
    // the opposite order. The roots themselves are not visited.
    for (Node* root : {sceneRoot_, persistentRoot_})
        VisitBelow(*root, layout::ContentXf(root), RectF{}, false, 0, f);
}

Engine::Hit Engine::HitTestFull(Vec2 p) {
    Hit h;
    // Open lists are drawn over everything, the last drawn on top.
    Dropdown* open = nullptr;
    int openOption = -1;
    // Same root order as drawing, because a later match overwrites an earlier one.
    for (Node* root : {sceneRoot_, persistentRoot_})
        OpenOptionBelow(*root, p, &open, &openOption);
    if (open) {
        h.node = open->node;
        h.widget = open;
        h.dropdown = open;
        h.option = openOption;
        return h;
    }
    Node* n = nullptr;
    for (Node* root : {persistentRoot_, sceneRoot_}) {
        n = HitBelow(*root, layout::ContentXf(root), RectF{}, false, p);
        if (n) break;
    }
    if (n) {
        h.node = n;
        h.widget = n->widget();
        // A target that is not interactable is still reported, so it stops the pointer instead of
        // letting it through to what lies beneath.
        h.blocked = !h.widget->Interactable();
    }
    return h;
}

Node* Engine::HitTest(Vec2 pos) {
    Hit h = HitTestFull(pos);
    return h.node && !h.blocked ? h.node : nullptr;
}

// Returns whether a list was open, so callers can use up the input that closed it. Lists in
// inactive subtrees are not reached.
bool Engine::CollapseOpenDropdowns() {
    bool any = false;
    auto f = [&](Node& n, const RectF&, const layout::Xf&, const RectF&, bool, int) {
        if (auto* dd = n.As<Dropdown>(); dd && dd->expanded) {
            dd->expanded = false;
            any = true;
        }
    };
    for (Node* root : {sceneRoot_, persistentRoot_})
        VisitBelow(*root, layout::ContentXf(root), RectF{}, false, 0, f);
    return any;
}

void Engine::Focus(InputField* field) {
    if (focused_ == field) {
        if (field) field->focused = true;
        return;
    }
    if (InputField* old = focused_) {
        // Cleared before onEndEdit runs, so a handler that calls Focus(nullptr) finds no edit to
        // end and the callback does not fire twice.
        focused_ = nullptr;
        old->focused = false;
        if (old->onEndEdit) old->onEndEdit(old->text);
    }
    focused_ = field;
    if (field) field->focused = true;
}

void Engine::Click(Widget* w) {
    Impl& im = *impl_;
    im.watched = w;
    w->OnClick();
    if (!im.watched) return;
    // A field that is marked focused after its click becomes the engine's focused field here,
    // which also ends the edit of the previous one.
    if (auto* f = dynamic_cast<InputField*>(w); f && f->focused) Focus(f);
}

void Engine::HandleDown(Vec2 p) {
    Impl& im = *impl_;
    if (Widget* old = im.pressed) { // a press without a release: end it without a click
        im.pressed = nullptr;
        im.dragTarget = nullptr;
        old->OnPointerUp(im.lastPos);
    }
    im.optionDropdown = nullptr;
    im.pressedOption = -1;

    Hit h = HitTestFull(p);
    // Pressing a row only remembers it; HandleUp sets the value. No widget becomes pressed, so
    // moves are ignored until the release.
    if (h.option >= 0) {
        im.optionDropdown = h.dropdown;
        im.pressedOption = h.option;
        return;
    }
    // A press outside an open list closes it and goes no further.
    auto* dd = dynamic_cast<Dropdown*>(h.widget);
    // A press on an expanded drop-down's own widget goes on as a normal press, leaving the list
    // open for its click handler.
    if (!(dd && dd->expanded) && CollapseOpenDropdowns()) return;

    if (focused_ && h.widget != focused_) {
        // onEndEdit may free the widget just hit. The test below needs h.widget too, because
        // watched is also null when the press hit nothing.
        im.watched = h.widget;
        Focus(nullptr);
        if (h.widget && !im.watched) return;
    }
    // Checked after the focus change, whose handler may have deactivated the node. A blocked
    // target therefore still ends an edit, but is never pressed.
    if (!h.node || h.blocked || !h.node->activeInHierarchy()) return;

    im.pressed = h.widget;
    im.lastPos = p;
    im.dragDistance = 0;
    im.dragTarget = h.widget;
    // The search starts at the hit node itself, so a drag on a button inside a list moves the
    // list.
    for (Node* a = h.node; a; a = a->parent()) {
        if (auto* list = a->As<ScrollList>()) {
            im.dragTarget = list;
            break;
        }
    }
    h.widget->OnPointerDown(p);
}

void Engine::HandleMove(Vec2 p) {
    Impl& im = *impl_;
    if (!im.pressed || !im.dragTarget) return;
    Vec2 d{p.x - im.lastPos.x, p.y - im.lastPos.y};
    im.lastPos = p;
    // Adds up the path, not the distance from the start: 12 px right and 12 px back make 24, which
    // is over kDragSlop.
    im.dragDistance += std::hypot(d.x, d.y);
    im.dragTarget->OnDrag(d);
}

void Engine::HandleUp(Vec2 p) {
    Impl& im = *impl_;
    if (Dropdown* dd = im.optionDropdown) {
        int o = im.pressedOption;
        im.optionDropdown = nullptr;
        im.pressedOption = -1;
        // The list may have closed or become inactive since the press, and releasing over a
        // different row chooses nothing.
        if (dd->expanded && dd->node && dd->node->activeInHierarchy() && dd->OptionAt(p) == o) dd->SetValue(o);
        return;
    }
    Widget* w = im.pressed;
    if (!w) return;
    Widget* target = im.dragTarget;
    // Cleared before any handler runs, so handlers see no press in progress.
    im.pressed = nullptr;
    im.dragTarget = nullptr;
    // Only a drag taken by a separate scroll list cancels the click. A widget that is its own drag
    // target still clicks after a long drag.
    bool scrolled = target && target != w && im.dragDistance > kDragSlop;
    im.watched = w;
    w->OnPointerUp(p);
    if (!im.watched || scrolled) return;
    // Tested again because the pointer or the layout may have moved: a click needs the same widget
    // on top at release.
    Hit h = HitTestFull(p);
    if (h.widget == w && !h.blocked) Click(w);
}

void Engine::HandleKey(int key) {
    Impl& im = *impl_;
    // Key 27 is Escape. One press does one thing: close open lists, else end the edit, else call
    // onEscape.
    if (key == 27) {
        if (CollapseOpenDropdowns()) return;
        if (focused_) {
            Focus(nullptr);
            return;
        }
        if (onEscape) onEscape();
        return;
    }
    InputField* f = focused_;
    if (!f) return;
    // OnKey may free the field or move the focus, so focused_ is cleared below only if it still
    // points to this live field.
    im.watched = f;
    f->OnKey(key);
    // Enter ends the edit inside the field (it calls onEndEdit itself).
    if (im.watched && !f->focused && focused_ == f) focused_ = nullptr;
}

// Taps a node directly, without a hit test, so one covered by others or scrolled out of view can
// be tapped. On refusal whyNot gets the node's path in quotes and the reason.
bool Engine::Tap(Node* node, std::string* whyNot) {
    auto fail = [&](const char* what) {
        if (whyNot) {
            whyNot->clear();
            if (node) {
                whyNot->append("\"").append(node->Path()).append("\" ");
            }
            whyNot->append(what);
        }
        return false;
    };
    if (!node) return fail("no such node");
    if (node->engine() != this) return fail("is not in the scene");
    if (!node->activeInHierarchy()) return fail("is inactive");
    if (Dying(node)) return fail("is being destroyed");
    Widget* w = node->widget();
    if (!w || !w->raycastTarget) return fail("has nothing to tap");
    if (!w->Interactable()) return fail("is not interactable");
    PointerDown(node);
    PointerUp(node);
    // True means the press and release were sent; PointerUp may still hold back the click if a
    // handler changed the node.
    return true;
}

void Engine::PointerDown(Node* node) {
    Impl& im = *impl_;
    if (!node || !node->widget()) return;
    Widget* w = node->widget();
    // Ends another field's edit as HandleDown does, but leaves open drop-down lists alone.
    if (focused_ && focused_ != w) {
        im.watched = w;
        Focus(nullptr);
        if (!im.watched) return;
    }
    Vec2 c = Centre(*node);
    im.pressed = w;
    im.dragTarget = w;
    im.dragDistance = 0;
    im.lastPos = c;
    w->OnPointerDown(c);
}

void Engine::PointerUp(Node* node) {
    Impl& im = *impl_;
    if (!node || !node->widget()) return;
    Widget* w = node->widget();
    // A press held on another widget is left in place.
    if (im.pressed == w) {
        im.pressed = nullptr;
        im.dragTarget = nullptr;
    }
    Vec2 c = Centre(*node);
    im.watched = w;
    w->OnPointerUp(c);
    if (!im.watched) return; // freed by its own handler
    // Checked again because OnPointerUp may have hidden, disabled or destroyed the node. No
    // earlier press is required for the click.
    if (node->activeInHierarchy() && !Dying(node) && w->raycastTarget && w->Interactable()) Click(w);
}

} // namespace ie
