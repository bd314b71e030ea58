// The engine: scenes by name, the frame loop, lookup, spawning and deferred destroy.
//
// Frame order (fixed; gameplay relies on it):
//   1. input events (pointer down, up, click, drag, text, keys)
//   2. Start of behaviours that have not started
//   3. Update of every active, enabled behaviour, in tree order (persistent roots first)
//   4. resumed routines (time waits that expired, next-frame waits, finished requests)
//   5. deferred destroys whose delay has run out
//   6. store commit (all writes of the frame in one transaction)
//   7. scene load, if one was asked for during the frame
//   8. render (by the frontend, after Frame returns)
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

using SceneBuilder = std::function<void(Node& sceneRoot)>;
using PrefabBuilder = std::function<void(Node& root)>;

class Engine {
public:
    explicit Engine(Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run. Gameplay statics reach the engine through it.
    static Engine& Current();
    static Engine* CurrentOrNull();

    Services& services() { return services_; }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    void LoadScene(const std::string& name); ///< takes effect at the end of the frame
    void LoadSceneNow(const std::string& name); ///< for the first scene and tests
    const std::string& sceneName() const { return sceneName_; }
    Node& sceneRoot() { return *sceneRoot_; }
    Node& persistentRoot() { return *persistentRoot_; }

    // Keeps a node across scene loads (moved under the persistent root).
    void DontDestroyOnLoad(Node* node);

    // Prefabs by resource path ("info/info"). Spawn builds a subtree under parent.
    void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    bool HasPrefab(const std::string& path) const;
    Node* Spawn(const std::string& path, Node* parent);

    // Lookup over active nodes: persistent ones first, then the scene.
    Node* Find(std::string_view name);
    // "A/0/B": names or child indexes; the first part is found with Find.
    Node* FindPath(std::string_view path);
    Node* FindAny(std::string_view name); ///< active or not

    // Removal happens after the routines of the frame (or after delay seconds).
    void Destroy(Node* node, float delay = 0.0f);

    // Advances one frame.
    void Frame(float dt, const InputFrame& input = {});

    float time() const { return time_; }           ///< game seconds since start (scaled)
    float deltaTime() const { return deltaTime_; }
    float timeScale = 1.0f;
    uint64_t frameCount() const { return frameCount_; }

    // Hit testing as a tap would do it: the topmost active interactable widget.
    Node* HitTest(Vec2 pos);
    // Sends down, up and click to a node directly (script driver).
    bool Tap(Node* node, std::string* whyNot = nullptr);
    void PointerDown(Node* node);
    void PointerUp(Node* node);

    // Text input goes to the focused input field.
    InputField* focusedField() const { return focused_; }
    void Focus(InputField* field) { focused_ = field; }

    // Set by the frontend: called when Escape is pressed and nothing took it.
    std::function<void()> onEscape;

    // Routine bookkeeping, used by Behaviour.
    void AddRoutine(Behaviour* owner, Routine r);
    void StopRoutines(Behaviour* owner);
    int CountRoutines(const Behaviour* owner) const;

    // Internal notifications from Node.
    void OnBehaviourAttached(Behaviour* b);
    void OnActiveChanged(Node* node, bool nowActive);
    void OnNodeFreed(Node* node);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Services services_;
    std::unique_ptr<Node> root_;
    Node* sceneRoot_ = nullptr;
    Node* persistentRoot_ = nullptr;
    std::string sceneName_;
    float time_ = 0.0f, deltaTime_ = 0.0f;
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

} // namespace ie
