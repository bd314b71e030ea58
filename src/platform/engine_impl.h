// Private state of the engine, shared by engine.cpp and engine_input.cpp.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/layout.h"

namespace ie {

struct Engine::Impl {
    std::map<std::string, SceneBuilder, std::less<>> scenes;
    std::map<std::string, PrefabBuilder, std::less<>> prefabs;
    std::string pendingScene;
    bool hasPendingScene = false;
    bool inFrame = false;
    bool loading = false;
    bool commitFailing = false; ///< logged once until a commit succeeds again

    struct RoutineEntry {
        Behaviour* owner = nullptr;
        Routine::Handle root;   ///< null once finished or stopped
        uint64_t lastRun = 0;   ///< frame of the last resume: never twice in one frame
        bool running = false;   ///< inside resume(): stopping waits until it returns
        bool stopped = false;
    };
    std::vector<RoutineEntry> routines;

    struct PendingDestroy {
        Node* node = nullptr;   ///< null once handled or freed
        double at = 0;
    };
    std::vector<PendingDestroy> destroys;

    // Snapshots of subtrees for lifecycle walks; nested walks take the next level. Entries
    // are nulled when their node is freed or leaves the tree during the walk.
    std::deque<std::vector<Node*>> nodeSnaps;
    size_t nodeSnapDepth = 0;

    // The frame's snapshot for Start and Update, and the animated nodes.
    std::vector<Behaviour*> frameBehaviours;
    std::vector<Node*> frameAnimated;
    bool frameSnapshotLive = false;

    // Pointer state.
    Widget* pressed = nullptr;      ///< between pointer down and up
    Widget* dragTarget = nullptr;   ///< nearest scroll list of the pressed widget, or itself
    Vec2 lastPos;
    float dragDistance = 0;
    Dropdown* optionDropdown = nullptr; ///< an option row is pressed
    int pressedOption = -1;
    Widget* watched = nullptr;      ///< nulled if freed while its handler runs
};

// Takes a snapshot level for the length of a scope.
class NodeSnapshot {
public:
    explicit NodeSnapshot(Engine::Impl& im) : im_(im) {
        if (im_.nodeSnapDepth == im_.nodeSnaps.size()) im_.nodeSnaps.emplace_back();
        v_ = &im_.nodeSnaps[im_.nodeSnapDepth++];
        v_->clear();
    }
    ~NodeSnapshot() {
        v_->clear();
        --im_.nodeSnapDepth;
    }
    NodeSnapshot(const NodeSnapshot&) = delete;
    NodeSnapshot& operator=(const NodeSnapshot&) = delete;
    std::vector<Node*>& nodes() { return *v_; }

private:
    Engine::Impl& im_;
    std::vector<Node*>* v_;
};

} // namespace ie
