// The scene tree: named nodes with ordered children, active flags, a rectangle on the
// 720 x 1280 design canvas, at most one widget and any number of behaviours.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ie {

class Widget;
class Behaviour;
class Engine;

struct Vec2 {
    float x = 0, y = 0;
};

struct Color {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Light animation state: the renderer shows it, gameplay sets speed and flags.
struct Animator {
    float speed = 1.0f;
    std::map<std::string, bool> flags;
    std::string state;      ///< name of the clip the renderer plays ("idle", "work")
    float time = 0.0f;      ///< seconds into the clip, advanced by speed
    void SetBool(const std::string& name, bool v) { flags[name] = v; }
    bool GetBool(const std::string& name) const {
        auto it = flags.find(name);
        return it != flags.end() && it->second;
    }
};

// A particle effect the renderer draws while it plays.
struct ParticleEmitter {
    bool playing = false;
    std::string sprite;     ///< icon name of one particle
    float rate = 10.0f;     ///< particles per second
    float lifetime = 1.0f;  ///< seconds
    Vec2 velocity{0, 200};  ///< design px per second
    float spread = 60.0f;   ///< random velocity added on each axis
    void Play() { playing = true; }
    void Stop() { playing = false; }
};

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    std::string tag;

    // Hierarchy. Sibling order is meaningful: parts are addressed by child position.
    Node* parent() const { return parent_; }
    Node* AddChild(std::unique_ptr<Node> child);
    Node* CreateChild(const std::string& name);
    std::unique_ptr<Node> Detach(); ///< removes this node from its parent
    void SetParent(Node* newParent); ///< moves the node, keeping its local rectangle
    size_t childCount() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* FindChild(std::string_view name) const; ///< direct child by name, active or not
    Node* FindDescendant(std::string_view name) const; ///< depth first, active or not
    std::string Path() const; ///< names from the scene root, "/"-separated

    // Active flags: a node is active in the hierarchy when it and all ancestors are.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Layout: position of the top-left corner relative to the parent's top-left corner,
    // in the parent's design pixels; size; scale about the node's own centre (so a popup
    // scaled from 0 to 1 grows in place); children inherit the scale. Children of a
    // ScrollList move up by its scroll. Rotation is for drawing only: hit tests ignore it.
    Vec2 pos;
    Vec2 size{100, 100};
    float scale = 1.0f;
    Vec2 scaleXY{1.0f, 1.0f};
    float rotation = 0.0f; ///< degrees
    bool clipChildren = false;
    // A hint for drawing: this subtree rarely changes, so the renderer may keep it as one
    // picture and copy that while nothing in it changes (moving it as a whole keeps the
    // picture). What is drawn is the same either way.
    bool stillLayer = false;
    RectF WorldRect() const; ///< on the design canvas, scale and scroll applied
    Vec2 WorldScaleXY() const; ///< product of the scales of this node and its ancestors
    float WorldScale() const;  ///< the smaller axis of WorldScaleXY (text sizes use it)
    void SetRect(float x, float y, float w, float h) { pos = {x, y}; size = {w, h}; }
    void CentreIn(const Node& p) { pos = {(p.size.x - size.x) / 2, (p.size.y - size.y) / 2}; }

    // Widget: at most one.
    template <class W, class... Args> W* SetWidget(Args&&... args) {
        auto w = std::make_unique<W>(std::forward<Args>(args)...);
        W* raw = w.get();
        AttachWidget(std::move(w));
        return raw;
    }
    Widget* widget() const { return widget_.get(); }
    template <class W> W* As() const { return dynamic_cast<W*>(widget_.get()); }

    // Behaviours: owned by the node, started by the engine.
    template <class B, class... Args> B* AddBehaviour(Args&&... args) {
        auto b = std::make_unique<B>(std::forward<Args>(args)...);
        B* raw = b.get();
        AttachBehaviour(std::move(b));
        return raw;
    }
    template <class B> B* GetBehaviour() const {
        for (auto& b : behaviours_)
            if (auto* p = dynamic_cast<B*>(b.get())) return p;
        return nullptr;
    }
    template <class B> B* GetBehaviourInChildren() const {
        if (auto* b = GetBehaviour<B>()) return b;
        for (auto& c : children_)
            if (auto* b = c->GetBehaviourInChildren<B>()) return b;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    Animator* animator() const { return animator_.get(); }
    Animator* AddAnimator();
    ParticleEmitter* particles() const { return particles_.get(); }
    ParticleEmitter* AddParticles();

    bool persistent() const { return persistent_; } ///< passed to DontDestroyOnLoad
    bool destroyed() const { return destroyed_; }   ///< marked, freed at the destroy step
    Engine* engine() const { return engine_; }      ///< set while in the engine's live tree

private:
    friend class Engine;
    void AttachWidget(std::unique_ptr<Widget> w);
    void AttachBehaviour(std::unique_ptr<Behaviour> b);
    std::unique_ptr<Node> TakeChild(Node* c); ///< unlinks a child, no notifications

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool active_ = true;
    bool persistent_ = false;
    bool destroyed_ = false;
    bool isRoot_ = false;       ///< one of the engine's roots: Path() stops below it
    Engine* engine_ = nullptr;  ///< the engine whose live tree holds this node
    std::unique_ptr<Widget> widget_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::unique_ptr<Animator> animator_;
    std::unique_ptr<ParticleEmitter> particles_;
};

// Shows or hides a node that may be missing (a screen built without that part).
inline void Show(Node* n, bool on) {
    if (n) n->SetActive(on);
}

} // namespace ie
