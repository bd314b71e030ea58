// The engine: scenes by name, the frame loop, lookup, spawning and deferred destroy.
//
// Frame order (fixed; gameplay relies on it):
//   1. input events (pointer down, up, click, drag, text, keys)
//   2. Start of behaviours that have not started
//   3. Update of every active, enabled behaviour, in tree order (persistent roots first),
//      then animator clocks
//   4. HTTP callbacks and the video service's tick, then resumed routines (time waits that
//      expired, next-frame waits, finished requests)
//   5. deferred destroys whose delay has run out
//   6. store commit (all writes of the frame in one transaction)
//   7. scene load, if one was asked for during the frame
//   8. render (by the frontend, after Frame returns)
//
// Steps 2 and 3 run over a snapshot of the tree taken at step 2: behaviours added during
// the frame start in the next one; ones marked destroyed are skipped.
//
// Drawing order: the scene root's subtree, then the persistent root's on top (the top
// bar and head-up display stay over every scene); within a subtree, parents before
// children, children in order. Expanded drop-down lists are drawn last. Hit testing is the
// reverse: the last drawn wins. VisitDrawOrder gives the renderer exactly this geometry.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/node.h"
#include "platform/services.h"
#include "platform/widgets.h"

namespace ie {

constexpr float kCanvasWidth = 720.0f;
constexpr float kCanvasHeight = 1280.0f;

struct PointerEvent {
    enum Kind { Down, Up, Move } kind = Down;
    Vec2 pos; ///< design coordinates
};

struct KeyEvent {
    int key = 0; ///< 8 backspace, 13 enter, 27 escape
};

// Input gathered by the frontend for one frame.
struct InputFrame {
    std::vector<PointerEvent> pointer;
    std::string text;
    std::vector<KeyEvent> keys;
};

// One active node as the renderer should draw it.
struct DrawItem {
    Node* node = nullptr;
    RectF rect;           ///< on the design canvas
    Vec2 scale{1, 1};     ///< world scale (for text size, corner radius, outline)
    bool clipped = false; ///< an ancestor clips: draw only inside clip
    RectF clip;
    int depth = 0;        ///< 0 for the children of a root
};

using SceneBuilder = std::function<void(Node& sceneRoot)>;
using PrefabBuilder = std::function<void(Node& root)>;

class Engine {
public:
    explicit Engine(Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (the most recently constructed one still alive). Gameplay
    // statics reach the engine through it. Current() aborts when there is none.
    static Engine& Current();
    static Engine* CurrentOrNull();

    Services& services() { return services_; }

    // Scenes. A scene is built under a fresh scene root that joins the live tree when the
    // builder returns, so Awake sees the whole scene wired.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    void LoadScene(const std::string& name); ///< takes effect at the end of the frame
    // For the first scene and tests. Called from inside a frame it waits for the frame end.
    void LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    Node& sceneRoot() { return *sceneRoot_; }
    Node& persistentRoot() { return *persistentRoot_; }

    // Keeps a node across scene loads: it moves (with its subtree, keeping its local
    // rectangle) under the persistent root.
    void DontDestroyOnLoad(Node* node);

    // Prefabs by resource path ("info/info"). Spawn builds a subtree (a node named after
    // the last part of the path) and then adds it under parent (the scene root when null).
    // An unknown path logs and returns nullptr.
    void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    bool HasPrefab(const std::string& path) const;
    Node* Spawn(const std::string& path, Node* parent);

    // Lookup over active nodes: persistent ones first, then the scene; depth first in
    // child order. Nodes marked destroyed are not found.
    Node* Find(std::string_view name);
    // "A/0/B": the first part is found with Find; then a child by name (active or not)
    // or by raw child position.
    Node* FindPath(std::string_view path);
    Node* FindAny(std::string_view name); ///< active or not

    // Removal happens after the routines of the frame (or after delay seconds of game
    // time). A node marked with delay 0 gets no more Start, Update or routine steps.
    // Destroying twice is harmless; the earlier time wins. Roots cannot be destroyed.
    void Destroy(Node* node, float delay = 0.0f);

    // Advances one frame.
    void Frame(float dt, const InputFrame& input = {});

    // The earliest game time after now at which a routine waiting until a set time
    // (WaitUntil) goes on; infinity when none. A frontend that sleeps between frames wakes
    // for it, so such a pause ends when it should rather than at the next frame after it.
    // Relative waits and delayed destroys (animations, effects) end with the next frame.
    double NextDeadline() const;

    float time() const { return static_cast<float>(time_); } ///< game seconds since start (scaled)
    double timeExact() const { return time_; }
    float deltaTime() const { return deltaTime_; }               ///< scaled; what Update gets
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale = 1.0f;
    uint64_t frameCount() const { return frameCount_; }

    // Hit testing as a tap would do it: the topmost active widget that takes pointer
    // events (raycastTarget), if it is interactable. A non-interactable target on top
    // swallows the tap (nullptr), so a disabled button or a blocking panel is not tapped
    // through. Clipping and scroll offsets apply; an expanded drop-down's option rows
    // come first (the drop-down's node is returned).
    Node* HitTest(Vec2 pos);
    // Sends down, up and click to a node directly (script driver). Fails when the node
    // is missing, inactive or has no interactable widget.
    bool Tap(Node* node, std::string* whyNot = nullptr);
    void PointerDown(Node* node);
    void PointerUp(Node* node); ///< up, and click when the node is still interactable

    // Text input goes to the focused input field. A click on a field focuses it; a press
    // anywhere else or Enter ends the edit (onEndEdit).
    InputField* focusedField() const { return focused_; }
    void Focus(InputField* field); ///< nullptr ends the current edit

    // Set by the frontend: called when Escape is pressed and nothing took it (an open
    // drop-down or a focused field takes it first).
    std::function<void()> onEscape;

    // The active tree in drawing order, with the geometry hit testing uses.
    void VisitDrawOrder(const std::function<void(const DrawItem&)>& visit);

    // Routine bookkeeping, used by Behaviour.
    void AddRoutine(Behaviour* owner, Routine r);
    void StopRoutines(Behaviour* owner);
    int CountRoutines(const Behaviour* owner) const;

    // Internal notifications from Node.
    void OnBehaviourAttached(Behaviour* b);
    void OnActiveChanged(Node* node, bool nowActive);
    void OnNodeFreed(Node* node);
    void OnSubtreeAdded(Node* node);    ///< a subtree joined the live tree
    void OnSubtreeRemoving(Node* node); ///< a subtree is about to leave the live tree
    void OnWidgetReplaced(Widget* old);
    void SyncEnabled(Behaviour* b);     ///< delivers OnEnable/OnDisable to match the state

    struct Impl;

private:
    struct Hit;
    Hit HitTestFull(Vec2 pos);
    void HandleDown(Vec2 pos);
    void HandleMove(Vec2 pos);
    void HandleUp(Vec2 pos);
    void HandleKey(int key);
    void Click(Widget* w);
    bool CollapseOpenDropdowns();
    void Collect(Node* n, std::vector<Node*>& out);
    void CollectFrame(Node* n);
    void Forget(Node* n);
    void FinishSubtree(Node* n);
    void DestroyNow(Node* n);
    void DoLoad(const std::string& name);
    void RunRoutines();
    void Resume(size_t index, Routine::Handle leaf);
    void RunDestroys();
    static bool Dying(const Node* n);

    std::unique_ptr<Impl> impl_;
    Services services_;
    std::unique_ptr<Node> root_;
    Node* sceneRoot_ = nullptr;
    Node* persistentRoot_ = nullptr;
    std::string sceneName_;
    double time_ = 0.0;
    float deltaTime_ = 0.0f, unscaledDeltaTime_ = 0.0f;
    uint64_t frameCount_ = 0;
    InputField* focused_ = nullptr;
};

// Keeps one instance of a persistent controller: the first one made stays, a later copy
// destroys its own node. Returns true when this behaviour is the one kept.
template <class T> bool KeepSingleInstance(T* self, T*& instance) {
    if (instance && instance != self) {
        Engine::Current().Destroy(self->node());
        return false;
    }
    instance = self;
    Engine::Current().DontDestroyOnLoad(self->node());
    return true;
}

// Keeps the first instance of a controller of a scene: a later copy destroys its own node.
// Returns true when this behaviour is the one kept.
template <class T> bool KeepFirstInstance(T* self, T*& instance) {
    if (instance && instance != self) {
        Engine::Current().Destroy(self->node());
        return false;
    }
    instance = self;
    return true;
}

} // namespace ie
