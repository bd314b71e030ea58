// The engine: live tree, behaviour lifecycle, routines, deferred destroys, scenes, frame.
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/engine_impl.h"

namespace ie {

namespace {

// Engines alive, newest last: the newest is the current one.
std::vector<Engine*>& Engines() {
    // A function-local static is built on first use, so an engine constructed during static
    // initialisation still finds a ready list.
    static std::vector<Engine*> list;
    return list;
}

// Tolerance for time comparisons: 12 frames of 1/60 s make 0.2 s even in floats.
constexpr double kTimeEpsilon = 1e-6;

std::unique_ptr<Node> MakeRoot(const char* name) {
    auto n = std::make_unique<Node>(name);
    n->size = {kCanvasWidth, kCanvasHeight};
    return n;
}

} // namespace

// With no engine alive, callers get a blank set. It is reset on each call, so whatever one caller
// stored in it does not reach the next.
Services& services() {
    if (Engine* e = Engine::CurrentOrNull()) return e->services();
    static Services none;
    none = Services{};
    return none;
}

double RoutineTimeNow() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->timeExact() : 0.0;
}

// The isRoot_ flags make Destroy, DestroyNow and DontDestroyOnLoad refuse these three nodes. The
// engine becomes current only on the last line, once its tree is complete.
Engine::Engine(Services s) : impl_(std::make_unique<Impl>()), services_(s) {
    root_ = MakeRoot("Root");
    root_->isRoot_ = true;
    root_->engine_ = this;
    persistentRoot_ = root_->AddChild(MakeRoot("Persistent"));
    persistentRoot_->isRoot_ = true;
    sceneRoot_ = root_->AddChild(MakeRoot("Scene"));
    sceneRoot_->isRoot_ = true;
    Engines().push_back(this);
}

Engine::~Engine() {
    // Teardown runs hooks that may ask for the current engine: make it this one meanwhile.
    auto& list = Engines();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
    impl_->loading = true; // scene loads asked for now are dropped
    // Both subtrees get their hooks while the whole tree still exists; the nodes are freed only by
    // the reset that follows.
    FinishSubtree(sceneRoot_);
    FinishSubtree(persistentRoot_);
    root_.reset();
    // Entries hold bare coroutine handles, so what is left must be destroyed by hand. Each handle
    // is nulled first, so destructors of the routine's locals that come back into the engine find
    // nothing to free twice.
    for (auto& r : impl_->routines) {
        if (r.root) {
            auto h = r.root;
            r.root = nullptr;
            h.destroy();
        }
    }
    // Only now does the next newest engine, if there is one, become current again.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Engine& Engine::Current() {
    Engine* e = CurrentOrNull();
    if (!e) {
        std::fprintf(stderr, "Engine::Current(): no engine. Construct an Engine first.\n");
        std::abort();
    }
    return *e;
}

Engine* Engine::CurrentOrNull() {
    auto& list = Engines();
    return list.empty() ? nullptr : list.back();
}

// ---------------------------------------------------------------------------------------
// Live tree and lifecycle

void Engine::Collect(Node* n, std::vector<Node*>& out) {
    // A node is listed before its children, so hooks delivered from this list reach parents first.
    out.push_back(n);
    for (auto& c : n->children_) Collect(c.get(), out);
}

// Destroy marks only the node it is given, so the walk up the parents is what makes its
// descendants count as dying too.
bool Engine::Dying(const Node* n) {
    for (; n; n = n->parent_)
        if (n->destroyed_) return true;
    return false;
}

// Compares the wanted state with the last one delivered, so calling it again without a change does
// nothing. The flag is switched before the hook runs; a hook that leads back here therefore does
// not get the same call twice.
void Engine::SyncEnabled(Behaviour* b) {
    Node* n = b->node_;
    if (!n || n->engine_ != this) return;
    bool active = n->activeInHierarchy();
    // Routines stop when the node goes inactive. Clearing enabled on the behaviour alone delivers
    // OnDisable but leaves its routines running.
    if (!active) StopRoutines(b);
    bool want = b->awoken_ && !b->destroyCalled_ && b->enabled && active;
    if (want && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        b->OnEnable();
    } else if (!want && b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
    }
}

void Engine::OnBehaviourAttached(Behaviour* b) {
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
    }
    SyncEnabled(b);
}

void Engine::OnSubtreeAdded(Node* node) {
    NodeSnapshot snap(*impl_);
    auto& nodes = snap.nodes();
    Collect(node, nodes);
    // The whole subtree is marked live before the first hook, so an Awake can already start
    // routines on, or destroy, nodes later in the list.
    for (Node* n : nodes) n->engine_ = this;
    // Hooks may change the tree: re-read each entry, nulled when its node goes away.
    for (size_t k = 0; k < nodes.size(); ++k) {
        // The size is read again each round, so a behaviour attached by a hook is visited as well;
        // awoken_ keeps it from waking twice.
        for (size_t i = 0; nodes[k] && nodes[k]->engine_ == this && i < nodes[k]->behaviours_.size(); ++i) {
            Behaviour* b = nodes[k]->behaviours_[i].get();
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
                // Awake may have removed its own node. Forget then nulls this entry, and b must
                // not be touched again.
                if (!nodes[k]) break;
            }
            SyncEnabled(b);
        }
    }
}

// The flag passed in is not needed: SyncEnabled works out each node's state from the hierarchy, so
// a child that is itself switched off stays disabled when its parent comes on.
void Engine::OnActiveChanged(Node* node, bool /*nowActive*/) {
    NodeSnapshot snap(*impl_);
    auto& nodes = snap.nodes();
    Collect(node, nodes);
    for (size_t k = 0; k < nodes.size(); ++k)
        for (size_t i = 0; nodes[k] && nodes[k]->engine_ == this && i < nodes[k]->behaviours_.size(); ++i)
            SyncEnabled(nodes[k]->behaviours_[i].get());
}

// Leaving the tree is not destruction: OnDisable is delivered but OnDestroy is not, and awoken_
// stays set. A subtree added again later gets OnEnable without a second Awake.
void Engine::OnSubtreeRemoving(Node* node) {
    NodeSnapshot snap(*impl_);
    auto& nodes = snap.nodes();
    Collect(node, nodes);
    for (size_t k = 0; k < nodes.size(); ++k) {
        for (size_t i = 0; nodes[k] && i < nodes[k]->behaviours_.size(); ++i) {
            Behaviour* b = nodes[k]->behaviours_[i].get();
            StopRoutines(b);
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
        }
    }
    // A separate pass, so engine_ is still set on the nodes while the OnDisable hooks above run.
    // Forget also cancels a delayed destroy that was pending for a node.
    for (Node* n : nodes) {
        if (!n) continue;
        Forget(n);
        n->engine_ = nullptr;
    }
}

void Engine::OnNodeFreed(Node* node) {
    // Normally the destroy step has already delivered the hooks; this covers a subtree
    // dropped by hand.
    for (size_t i = 0; i < node->behaviours_.size(); ++i) {
        Behaviour* b = node->behaviours_[i].get();
        StopRoutines(b);
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        // A behaviour that never had Awake gets no OnDestroy, and destroyCalled_ keeps one that
        // FinishSubtree has handled from getting it again.
        if (b->awoken_ && !b->destroyCalled_) {
            b->destroyCalled_ = true;
            b->OnDestroy();
        }
    }
    // Comes after the hooks so that references they created to this node are dropped as well.
    Forget(node);
}

void Engine::OnWidgetReplaced(Widget* old) {
    Impl& im = *impl_;
    if (im.pressed == old) im.pressed = nullptr;
    if (im.dragTarget == old) im.dragTarget = nullptr;
    if (im.watched == old) im.watched = nullptr;
    if (im.optionDropdown == old) im.optionDropdown = nullptr;
    if (focused_ == old) focused_ = nullptr;
}

// Drops every reference the engine holds to n (it is freed or leaves the tree).
void Engine::Forget(Node* n) {
    // Entries are nulled rather than erased, because loops further up the call stack may be
    // walking these lists by index.
    Impl& im = *impl_;
    if (Widget* w = n->widget_.get()) OnWidgetReplaced(w);
    for (auto& d : im.destroys)
        if (d.node == n) d.node = nullptr;
    for (size_t k = 0; k < im.nodeSnapDepth; ++k)
        for (auto& x : im.nodeSnaps[k])
            if (x == n) x = nullptr;
    // Outside the Start and Update steps these lists are left over from an earlier pass and may
    // point to freed behaviours, so reading b->node_ is allowed only while the flag is set.
    if (im.frameSnapshotLive) {
        for (auto& b : im.frameBehaviours)
            if (b && b->node_ == n) b = nullptr;
        for (auto& x : im.frameAnimated)
            if (x == n) x = nullptr;
    }
    for (auto& b : n->behaviours_) StopRoutines(b.get());
}

// OnDisable for the whole subtree, then OnDestroy, with routines stopped first.
void Engine::FinishSubtree(Node* node) {
    NodeSnapshot snap(*impl_);
    auto& nodes = snap.nodes();
    Collect(node, nodes);
    // Marked before any hook runs, so lookups skip these nodes and AddRoutine refuses to start new
    // routines on them.
    for (Node* n : nodes) n->destroyed_ = true;
    for (size_t k = 0; k < nodes.size(); ++k) {
        for (size_t i = 0; nodes[k] && i < nodes[k]->behaviours_.size(); ++i) {
            Behaviour* b = nodes[k]->behaviours_[i].get();
            StopRoutines(b);
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
        }
    }
    // A second pass, so every OnDisable in the subtree comes before the first OnDestroy and a hook
    // can still rely on its siblings not having had OnDestroy.
    for (size_t k = 0; k < nodes.size(); ++k) {
        for (size_t i = 0; nodes[k] && i < nodes[k]->behaviours_.size(); ++i) {
            Behaviour* b = nodes[k]->behaviours_[i].get();
            StopRoutines(b);
            if (b->awoken_ && !b->destroyCalled_) {
                b->destroyCalled_ = true;
                b->OnDestroy();
            }
        }
    }
}

void Engine::DestroyNow(Node* n) {
    if (n->isRoot_ || !n->parent_) return;
    FinishSubtree(n);
    // The hooks may have moved or freed it; free it only where it still hangs.
    if (!n->parent_) return;
    // Taking the child out hands over ownership; the reset then frees the node with its subtree.
    std::unique_ptr<Node> owned = n->parent_->TakeChild(n);
    owned.reset();
}

void Engine::Destroy(Node* node, float delay) {
    if (!node || node->isRoot_) return;
    if (node->engine_ != this) {
        std::fprintf(stderr, "engine: Destroy of \"%s\" ignored: not in the live tree\n", node->name_.c_str());
        return;
    }
    // Negative, NaN and infinite delays count as 0.
    double d = (delay > 0 && std::isfinite(delay)) ? delay : 0.0;
    double at = time_ + d;
    // Only an immediate destroy marks the node now. With a delay it goes on running and can be
    // found until its time comes.
    if (d == 0) node->destroyed_ = true;
    // A node has one entry, which keeps the earlier time: at time 10, a delay of 5 gives 15, and a
    // second call with delay 2 lowers it to 12.
    for (auto& p : impl_->destroys) {
        if (p.node == node) {
            p.at = std::min(p.at, at);
            return;
        }
    }
    impl_->destroys.push_back({node, at});
}

void Engine::RunDestroys() {
    auto& ds = impl_->destroys;
    // Hooks may destroy more: entries added meanwhile are handled in the same pass.
    for (size_t i = 0; i < ds.size(); ++i) {
        Node* n = ds[i].node;
        // The tolerance makes an entry due at 10.2 run at 10.1999995, not a frame later. Entries
        // are read by index since hooks may grow the vector.
        if (!n || time_ + kTimeEpsilon < ds[i].at) continue;
        ds[i].node = nullptr;
        DestroyNow(n);
    }
    ds.erase(std::remove_if(ds.begin(), ds.end(), [](const Impl::PendingDestroy& p) { return !p.node; }), ds.end());
}

// A node deeper inside the persistent subtree is moved too, to sit directly under the persistent
// root.
void Engine::DontDestroyOnLoad(Node* node) {
    if (!node || node->isRoot_) return;
    node->persistent_ = true;
    if (node->parent_ != persistentRoot_) {
        if (node->parent_) {
            node->SetParent(persistentRoot_);
        } else {
            // A subtree nobody holds yet: a caller passing a raw top node keeps no owner.
            std::fprintf(stderr, "engine: DontDestroyOnLoad of \"%s\" needs a node in a tree\n", node->name_.c_str());
        }
    }
}

// ---------------------------------------------------------------------------------------
// Scenes and prefabs

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { impl_->scenes[name] = std::move(builder); }

bool Engine::HasScene(const std::string& name) const { return impl_->scenes.count(name) != 0; }

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        std::fprintf(stderr, "engine: unknown scene \"%s\"\n", name.c_str());
        return;
    }
    // There is a single slot, so the last request made before the load wins.
    impl_->pendingScene = name;
    impl_->hasPendingScene = true;
}

// Inside a frame or another load, replacing the scene at once would free nodes that callers up the
// stack are still using, so the request is queued.
void Engine::LoadSceneNow(const std::string& name) {
    if (impl_->inFrame || impl_->loading) {
        LoadScene(name);
        return;
    }
    DoLoad(name);
}

void Engine::DoLoad(const std::string& name) {
    auto it = impl_->scenes.find(name);
    if (it == impl_->scenes.end()) {
        std::fprintf(stderr, "engine: unknown scene \"%s\"\n", name.c_str());
        return;
    }
    SceneBuilder builder = it->second; // a builder may register scenes meanwhile
    // Cleared before the builder and its hooks run, so a load they ask for survives and is carried
    // out at the end of the next frame.
    impl_->hasPendingScene = false;
    impl_->loading = true;
    // Ends the edit while the old scene's field still exists.
    Focus(nullptr);
    FinishSubtree(sceneRoot_);
    root_->TakeChild(sceneRoot_).reset();
    // The new scene is built off the live tree and joins it whole, so Awake sees it wired.
    std::unique_ptr<Node> fresh = MakeRoot("Scene");
    fresh->isRoot_ = true;
    // Set before the builder runs, so a Spawn without a parent inside it lands in the new scene.
    // The pointer stays valid when ownership moves to the root below.
    sceneRoot_ = fresh.get();
    sceneName_ = name;
    builder(*sceneRoot_);
    root_->AddChild(std::move(fresh));
    // Cleared after the scene has joined, so a LoadSceneNow from an Awake is queued and does not
    // nest.
    impl_->loading = false;
}

void Engine::RegisterPrefab(const std::string& path, PrefabBuilder builder) { impl_->prefabs[path] = std::move(builder); }

bool Engine::HasPrefab(const std::string& path) const { return impl_->prefabs.count(path) != 0; }

Node* Engine::Spawn(const std::string& path, Node* parent) {
    auto it = impl_->prefabs.find(path);
    if (it == impl_->prefabs.end()) {
        std::fprintf(stderr, "engine: unknown prefab \"%s\"\n", path.c_str());
        return nullptr;
    }
    size_t slash = path.rfind('/');
    // "info/info" names the node "info"; a path without a slash is used whole.
    auto node = std::make_unique<Node>(slash == std::string::npos ? path : path.substr(slash + 1));
    PrefabBuilder builder = it->second;
    // The subtree is built detached, so its Awake hooks wait until AddChild joins it to the live
    // tree.
    builder(*node);
    return (parent ? parent : sceneRoot_)->AddChild(std::move(node));
}

// ---------------------------------------------------------------------------------------
// Lookup

namespace {

Node* FindIn(const Node& n, std::string_view name, bool activeOnly) {
    for (auto& c : n.children()) {
        // Skipping a node skips its whole subtree, so an active child of an inactive parent is not
        // found when activeOnly is set. Nodes marked destroyed are passed over in both modes.
        if ((activeOnly && !c->activeSelf()) || c->destroyed()) continue;
        if (c->name() == name) return c.get();
        if (Node* r = FindIn(*c, name, activeOnly)) return r;
    }
    return nullptr;
}

// Accepts digits only; nine of them at most keep the value within 999999999, which fits even a
// 32-bit size_t. "12" runs 1, then 1 * 10 + 2 = 12. On failure the output is left alone.
bool ParseIndex(std::string_view s, size_t* out) {
    if (s.empty() || s.size() > 9) return false;
    size_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<size_t>(c - '0');
    }
    *out = v;
    return true;
}

} // namespace

Node* Engine::Find(std::string_view name) {
    if (Node* n = FindIn(*persistentRoot_, name, true)) return n;
    return FindIn(*sceneRoot_, name, true);
}

Node* Engine::FindAny(std::string_view name) {
    if (Node* n = FindIn(*persistentRoot_, name, false)) return n;
    return FindIn(*sceneRoot_, name, false);
}

Node* Engine::FindPath(std::string_view path) {
    Node* n = nullptr;
    bool first = true;
    while (true) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // An empty part fails the whole lookup, so "A//B", "/A" and "A/" all give nullptr.
        if (part.empty()) return nullptr;
        if (first) {
            n = Find(part);
            first = false;
        } else {
            size_t index;
            // After the first part, a part made of up to nine digits is a position, so a child
            // named "3" cannot be reached by that name here.
            n = ParseIndex(part, &index) ? n->child(index) : n->FindChild(part);
        }
        if (!n) return nullptr;
        if (slash == std::string_view::npos) return n;
        path.remove_prefix(slash + 1);
    }
}

// ---------------------------------------------------------------------------------------
// Routines

void Engine::AddRoutine(Behaviour* owner, Routine r) {
    // Release passes the coroutine to this method, so each way out must either destroy the handle
    // or store it in an entry.
    Routine::Handle h = r.Release();
    if (!h) return;
    Node* n = owner ? owner->node_ : nullptr;
    if (!n || n->engine_ != this || owner->destroyCalled_ || Dying(n)) {
        h.destroy(); // on its way out: nothing to run it for
        return;
    }
    if (!n->activeInHierarchy()) {
        std::fprintf(stderr, "engine: routine not started: \"%s\" is not active\n", n->Path().c_str());
        h.destroy();
        return;
    }
    Impl::RoutineEntry e;
    e.owner = owner;
    e.root = h;
    impl_->routines.push_back(e);
    // The routine runs at once, inside this call, up to its first wait; a short one may be
    // finished and freed before AddRoutine returns.
    Resume(impl_->routines.size() - 1, h);
}

// Resumes the innermost coroutine of a chain, while the entry's root decides whether the whole
// chain has finished.
void Engine::Resume(size_t index, Routine::Handle leaf) {
    auto& rs = impl_->routines;
    rs[index].running = true;
    // Limits a routine to one step a frame: one started by an Update in frame 7 is skipped by
    // RunRoutines in frame 7 and goes on in frame 8 at the earliest.
    rs[index].lastRun = frameCount_;
    leaf.resume();
    // The routine may have started others: the vector may have moved.
    Impl::RoutineEntry& e = rs[index];
    e.running = false;
    // A routine that stopped itself, perhaps by disabling its node, could not be freed while it
    // ran; it is freed here.
    if (e.stopped || e.root.done()) {
        auto h = e.root;
        e.root = nullptr;
        h.destroy();
    }
}

void Engine::StopRoutines(Behaviour* owner) {
    auto& rs = impl_->routines;
    for (size_t i = 0; i < rs.size(); ++i) {
        if (rs[i].owner != owner || !rs[i].root || rs[i].stopped) continue;
        // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
        // only flagged. Freed entries stay in the vector as nulls to keep the indexes held by
        // Resume valid.
        if (rs[i].running) {
            rs[i].stopped = true; // freed when its resume returns
        } else {
            auto h = rs[i].root;
            rs[i].root = nullptr;
            h.destroy();
        }
    }
}

// A routine that is running counts; one that was told to stop does not, even before it has been
// freed.
int Engine::CountRoutines(const Behaviour* owner) const {
    int n = 0;
    for (auto& r : impl_->routines)
        if (r.owner == owner && r.root && !r.stopped) ++n;
    return n;
}

void Engine::RunRoutines() {
    auto& rs = impl_->routines;
    for (size_t i = 0; i < rs.size(); ++i) {
        if (!rs[i].root || rs[i].stopped || rs[i].lastRun >= frameCount_) continue;
        // Skipped but not freed: the destroy step stops these routines.
        if (Dying(rs[i].owner->node_)) continue;
        Routine::Handle leaf = rs[i].root;
        while (leaf.promise().child) leaf = leaf.promise().child;
        auto& p = leaf.promise();
        // A request wait ends only with httpDone, a frame wait is over by now, and otherwise the
        // clock decides. With no wait set, wakeAt is 0 and the routine is ready at once.
        bool ready = p.waitingHttp ? p.httpDone : p.waitingFrame ? true : !(time_ + kTimeEpsilon < p.wakeAt);
        if (!ready) continue;
        // Cleared before resuming, because the resumed code fills in its next wait in these same
        // fields.
        p.waitingHttp = p.waitingFrame = p.httpDone = p.wakeAtSetTime = false;
        p.wakeAt = 0;
        Resume(i, leaf);
    }
    // Finished entries are removed only after the loop, since both it and Resume address them by
    // index.
    rs.erase(std::remove_if(rs.begin(), rs.end(), [](const Impl::RoutineEntry& e) { return !e.root; }), rs.end());
}

double Engine::NextDeadline() const {
    double next = std::numeric_limits<double>::infinity();
    const double now = time_ + kTimeEpsilon; // what is due already runs in the next frame anyway
    for (const auto& r : impl_->routines) {
        if (!r.root || r.stopped || r.root.done()) continue;
        Routine::Handle leaf = r.root;
        while (leaf.promise().child) leaf = leaf.promise().child;
        const auto& p = leaf.promise();
        // Only waits for a set time count. With time 5 and such waits at 6 and 7.5 the answer is
        // 6; one at 5.0000005 is within the tolerance and is left out.
        if (p.wakeAtSetTime && !p.waitingHttp && !p.waitingFrame && p.wakeAt > now) next = std::min(next, p.wakeAt);
    }
    return next;
}

// ---------------------------------------------------------------------------------------
// The frame

void Engine::CollectFrame(Node* n) {
    // Starts with the children, so behaviours on the root itself are not collected. Whether a
    // behaviour is enabled is left to the loops in Frame, as hooks may change it in between.
    for (auto& c : n->children_) {
        if (!c->active_ || c->destroyed_) continue;
        for (auto& b : c->behaviours_) impl_->frameBehaviours.push_back(b.get());
        if (c->animator_) impl_->frameAnimated.push_back(c.get());
        CollectFrame(c.get());
    }
}

void Engine::Frame(float dt, const InputFrame& input) {
    Impl& im = *impl_;
    if (im.inFrame || im.loading) return; // a frame cannot run inside another, or in a load
    im.inFrame = true;
    // Counted before input is handled, so a routine started by a click already carries this
    // frame's number.
    ++frameCount_;
    // Written as a negated comparison so that NaN, which fails every comparison, becomes 0 along
    // with negative values.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    float scale = (timeScale >= 0 && std::isfinite(timeScale)) ? timeScale : 0.0f;
    unscaledDeltaTime_ = dt;
    // With dt 0.02 and timeScale 0.5, game time moves by 0.01. At scale 0 it stands still while
    // unscaledDeltaTime_ keeps its value.
    deltaTime_ = dt * scale;
    time_ += deltaTime_;

    // 1. Input.
    for (const PointerEvent& ev : input.pointer) {
        switch (ev.kind) {
        case PointerEvent::Down: HandleDown(ev.pos); break;
        case PointerEvent::Move: HandleMove(ev.pos); break;
        case PointerEvent::Up: HandleUp(ev.pos); break;
        }
    }
    // A pointer event may have hidden or disabled the focused field; the edit is ended before this
    // frame's text could reach it.
    if (focused_ && (!focused_->node || !focused_->node->activeInHierarchy() || !focused_->Interactable()))
        Focus(nullptr);
    if (focused_ && !input.text.empty()) focused_->OnText(input.text);
    // Keys follow text, so characters typed in the same frame as Enter are in the field before the
    // edit ends.
    for (const KeyEvent& k : input.keys) HandleKey(k.key);

    // 2. Start, over the frame's snapshot.
    im.frameBehaviours.clear();
    im.frameAnimated.clear();
    CollectFrame(persistentRoot_);
    CollectFrame(sceneRoot_);
    im.frameSnapshotLive = true;
    // All Starts run before the first Update. Forget nulls the entries of nodes that go away,
    // hence the null test.
    for (size_t i = 0; i < im.frameBehaviours.size(); ++i) {
        Behaviour* b = im.frameBehaviours[i];
        if (!b || b->started_ || !b->awoken_ || !b->IsActiveAndEnabled() || Dying(b->node_)) continue;
        b->started_ = true;
        b->Start();
    }

    // 3. Update in tree order, then animator clocks.
    for (size_t i = 0; i < im.frameBehaviours.size(); ++i) {
        Behaviour* b = im.frameBehaviours[i];
        // A behaviour that was disabled in the Start pass and enabled since has no Start yet, so
        // it waits for the next frame.
        if (!b || !b->started_ || b->destroyCalled_ || !b->IsActiveAndEnabled() || Dying(b->node_)) continue;
        b->Update(deltaTime_);
    }
    for (Node* n : im.frameAnimated)
        if (n && n->animator_ && n->activeInHierarchy()) n->animator_->time += deltaTime_ * n->animator_->speed;
    im.frameSnapshotLive = false;

    // 4. Outside answers, then routines.
    if (services_.http) services_.http->Poll();
    // Given unscaled time, so a timeScale of 0 does not hold it up.
    if (services_.ads) services_.ads->Tick(unscaledDeltaTime_);
    RunRoutines();

    // 5. Deferred destroys.
    RunDestroys();

    // 6. Store commit: this frame's writes as one transaction.
    if (services_.prefs) {
        bool ok = services_.prefs->CommitFrame();
        // Logs only the first of a run of failures; a commit that succeeds arms the message again.
        if (!ok && !im.commitFailing)
            std::fprintf(stderr, "engine: store commit failed in frame %llu\n", static_cast<unsigned long long>(frameCount_));
        im.commitFailing = !ok;
    }

    // 7. Scene load.
    im.inFrame = false;
    if (im.hasPendingScene) DoLoad(im.pendingScene);
}

} // namespace ie
