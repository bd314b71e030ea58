// Scenes, persistence across loads, deferred destroy, prefabs and lookup.
#include <gtest/gtest.h>

#include "engine/fakes.h"

namespace ie::test {
namespace {

TEST(Destroy, WaitsForItsDelayInGameTime) {
    EventLog log;
    Engine e({});
    // Delays follow the game clock: at double speed a frame of 0.2 adds 0.4, so two frames reach
    // 0.8 and the third, of 0.1, adds the 0.2 that completes the delay of 1.0.
    e.timeScale = 2.0f;
    Node* n = e.sceneRoot().CreateChild("Toast");
    n->AddBehaviour<Logger>(&log, "t");
    n->CreateChild("Text")->AddBehaviour<Logger>(&log, "child");
    e.Destroy(n, 1.0f);
    EXPECT_FALSE(n->destroyed()); // still shown and ticking until its time
    e.Frame(0.2f);
    e.Frame(0.2f); // t = 0.8
    EXPECT_EQ(e.sceneRoot().childCount(), 1u);
    EXPECT_NE(e.Find("Toast"), nullptr);
    log.Clear();
    e.Frame(0.1f); // t = 1.0: freed after the routines of this frame
    // The node still updates in its last frame. The whole subtree is disabled before the first
    // OnDestroy, parent ahead of child in both rounds, so no behaviour in it is still enabled when
    // destruction begins.
    EXPECT_EQ(log.Join(), "t.Update child.Update t.OnDisable child.OnDisable t.OnDestroy child.OnDestroy");
    EXPECT_EQ(e.sceneRoot().childCount(), 0u);
}

TEST(Destroy, TwiceIsHarmlessAndTheEarlierTimeWins) {
    Engine e({});
    Node* a = e.sceneRoot().CreateChild("A");
    Node* b = a->CreateChild("B");
    e.Destroy(a, 5.0f);
    e.Destroy(a, 0.5f);
    e.Destroy(b, 0.2f); // freed with its parent if that comes first
    // A call without a delay beats the pending 0.2, so B goes at the end of the first frame. A
    // stays, because 0.1 has not reached its 0.5, and can still be asked for its children. b
    // dangles from then on.
    e.Destroy(b);
    e.Frame(0.1f);
    EXPECT_EQ(a->childCount(), 0u);
    e.Destroy(a);
    e.Destroy(a);
    // Null is accepted and a root is ignored, so callers need no check of their own.
    e.Destroy(nullptr);
    e.Destroy(&e.sceneRoot()); // roots stay
    e.Frame(0.1f);
    EXPECT_EQ(e.sceneRoot().childCount(), 0u);
    EXPECT_NE(&e.sceneRoot(), nullptr);
}

TEST(Destroy, OnDestroyMayDestroyMore) {
    EventLog log;
    Engine e({});
    Node* a = e.sceneRoot().CreateChild("A");
    Node* b = e.sceneRoot().CreateChild("B");
    Logger* la = a->AddBehaviour<Logger>(&log, "a");
    b->AddBehaviour<Logger>(&log, "b");
    // This runs inside the destroy pass. B is added while the pass is under way and still goes in
    // the same frame, so the pass must pick up nodes marked during it.
    la->onDestroy = [&] { e.Destroy(b); };
    // A is marked before the frame begins and so gets neither Start nor Update, while B gets both
    // before it is destroyed.
    e.Destroy(a);
    log.Clear();
    e.Frame(0.1f);
    EXPECT_EQ(log.Join(), "b.Start b.Update a.OnDisable a.OnDestroy b.OnDisable b.OnDestroy");
    EXPECT_EQ(e.sceneRoot().childCount(), 0u);
}

// A persistent controller that keeps one instance, as the sound manager does.
struct Keeper : Behaviour {
    static Keeper* instance;
    EventLog* log = nullptr;
    void Awake() override {
        // The first instance is stored in the static pointer and its node moves under the
        // persistent root. A later copy gets false here and has to leave at once, before it acts
        // as the kept one.
        if (!KeepSingleInstance(this, instance)) return;
        log->Add("kept:" + node()->name());
    }
    void OnDestroy() override {
        // A copy being destroyed must not clear the pointer, which still refers to the kept
        // instance; hence the comparison.
        if (instance == this) instance = nullptr;
    }
};
Keeper* Keeper::instance = nullptr;

TEST(Scenes, LoadAtFrameEndKeepsPersistentNodesAndASingleInstance) {
    EventLog log;
    Engine e({});
    int builds = 0;
    // Both scenes share this builder, and the counter gives each copy its own name, so the checks
    // can tell the kept instance (1) from the one built by the second load (2).
    auto build = [&](Node& root) {
        ++builds;
        Node* k = root.CreateChild("SoundManager" + std::to_string(builds));
        // Setting the log after AddBehaviour is early enough, because the node is not in the live
        // tree yet and Awake, which uses the log, runs when the scene joins.
        k->AddBehaviour<Keeper>()->log = &log;
        root.CreateChild("Floor");
    };
    // Awake runs when the scene joins the tree, after the builder has wired it.
    e.RegisterScene("Sahne", [&](Node& root) {
        build(root);
        Node* t = root.CreateChild("T");
        t->AddBehaviour<Logger>(&log, "t")->onAwake = [&log, &e] {
            log.Add(e.FindAny("Floor") ? "floor-visible" : "floor-missing");
        };
    });
    e.RegisterScene("Games", build);
    e.LoadSceneNow("Sahne");
    EXPECT_EQ(log.Join(), "kept:SoundManager1 t.Awake floor-visible t.OnEnable");
    ASSERT_NE(Keeper::instance, nullptr);
    EXPECT_EQ(Keeper::instance->node()->parent(), &e.persistentRoot());

    e.LoadScene("Games");
    EXPECT_EQ(e.sceneName(), "Sahne"); // not before the frame ends
    EXPECT_NE(e.Find("T"), nullptr);
    e.Frame(0.1f);
    EXPECT_EQ(e.sceneName(), "Games");
    EXPECT_EQ(e.Find("T"), nullptr);
    EXPECT_NE(e.Find("Floor"), nullptr);
    // The copy in the new scene is marked and goes in the next frame.
    Node* copy = e.Find("SoundManager2");
    EXPECT_EQ(copy, nullptr) << "a marked copy is not found";
    e.Frame(0.1f);
    // Find skips marked nodes, but FindAny also covers inactive ones, so this check shows that the
    // copy is really out of the tree.
    EXPECT_EQ(e.FindAny("SoundManager2"), nullptr);
    EXPECT_NE(e.Find("SoundManager1"), nullptr);
    EXPECT_EQ(Keeper::instance->node()->name(), "SoundManager1");

    // The static pointer outlives this engine and the local log. Destroying the kept node clears
    // it, so a later test does not start with a stale instance.
    e.Destroy(Keeper::instance->node());
    e.Frame(0.1f);
    EXPECT_EQ(Keeper::instance, nullptr);
}

TEST(Scenes, UnknownSceneIsIgnoredAndLoadNowInsideAFrameWaits) {
    EventLog log;
    Engine e({});
    e.RegisterScene("A", [&](Node& r) { r.CreateChild("a")->AddBehaviour<Logger>(&log, "a"); });
    e.RegisterScene("B", [&](Node& r) { r.CreateChild("b"); });
    e.LoadSceneNow("A");
    // An unregistered name leaves the current scene in place; the frame below passes without a
    // load.
    e.LoadScene("Nowhere");
    e.Frame(0.1f);
    EXPECT_EQ(e.sceneName(), "A");
    Logger* a = e.Find("a")->GetBehaviour<Logger>();
    // This function object belongs to the Logger inside scene A. Freeing the scene during the call
    // would destroy the lambda while it runs, so the load is held back until the frame ends.
    a->onUpdate = [&] {
        e.LoadSceneNow("B"); // must not free the caller mid-update
        log.Add("still-here");
    };
    e.Frame(0.1f);
    EXPECT_NE(log.IndexOf("still-here"), -1);
    EXPECT_EQ(e.sceneName(), "B");
}

TEST(Prefabs, SpawnBuildsThenJoinsUnderTheParent) {
    EventLog log;
    Engine e({});
    e.RegisterPrefab("info/info", [&](Node& root) {
        root.SetRect(0, 0, 400, 80);
        root.CreateChild("Text")->SetWidget<Label>("hello");
        // Capturing root by reference refers to the node itself, not to the builder's parameter,
        // so the hook may run after the builder has returned. By then the children exist, which
        // gives "label-ready".
        root.AddBehaviour<Logger>(&log, "toast")->onAwake = [&root, &log] {
            log.Add(root.child(0) ? "label-ready" : "label-missing");
        };
    });
    Node* parent = e.sceneRoot().CreateChild("infoManager");
    Node* t = e.Spawn("info/info", parent);
    ASSERT_NE(t, nullptr);
    // The spawned node takes the last part of the prefab's path as its name.
    EXPECT_EQ(t->name(), "info");
    EXPECT_EQ(t->parent(), parent);
    EXPECT_EQ(t->child(0)->As<Label>()->text, "hello");
    EXPECT_EQ(log.Join(), "toast.Awake label-ready toast.OnEnable");
    EXPECT_EQ(e.Spawn("no/such", parent), nullptr);
    // A null parent means the scene root, while an unknown prefab name gives null and creates
    // nothing.
    EXPECT_EQ(e.Spawn("info/info", nullptr)->parent(), &e.sceneRoot());
}

TEST(Lookup, FindSearchesActiveNodesPersistentFirst) {
    Engine e({});
    Node* canvas = e.sceneRoot().CreateChild("Canvas");
    Node* hidden = canvas->CreateChild("Hidden");
    hidden->SetActive(false);
    Node* deep = hidden->CreateChild("Deep");
    Node* scenePanel = canvas->CreateChild("Panel");
    Node* hud = e.sceneRoot().CreateChild("Hud");
    Node* hudPanel = hud->CreateChild("Panel");
    // Hud comes after Canvas in the scene, so its Panel would be found second there; under the
    // persistent root it is searched first.
    e.DontDestroyOnLoad(hud);

    EXPECT_EQ(e.Find("Panel"), hudPanel);
    // Deep is active itself, but its parent is not, and Find goes by the state of the whole chain.
    EXPECT_EQ(e.Find("Deep"), nullptr);
    EXPECT_EQ(e.Find("Hidden"), nullptr);
    EXPECT_EQ(e.FindAny("Deep"), deep);
    // With the persistent match inactive, the search moves on to the scene's Panel and does not
    // stop at the first equal name.
    hudPanel->SetActive(false);
    EXPECT_EQ(e.Find("Panel"), scenePanel);
    EXPECT_EQ(e.Find("Nothing"), nullptr);
}

TEST(Lookup, FindPathByNamesAndChildPositions) {
    Engine e({});
    Node* email = e.sceneRoot().CreateChild("Email");
    email->CreateChild("Title");
    Node* body = email->CreateChild("Body");
    body->CreateChild("x");
    body->CreateChild("y");
    Node* z = body->CreateChild("z");
    z->SetActive(false);
    Node* accept = z->CreateChild("Accept");

    struct Case {
        const char* path;
        Node* want;
    };
    // A part made of digits is a child position counted from 0: Title is 0, so "Email/1" is Body
    // and "Email/1/2" its third child z. Empty parts match nothing. The 20-digit number does not
    // fit into 64 bits and must give null, not wrap round to some valid position.
    const Case cases[] = {
        {"Email", email},
        {"Email/1", body},
        {"Email/1/2", z},           // raw child position, inactive or not
        {"Email/Body/z/Accept", accept},
        {"Email/1/2/0", accept},
        {"Email/1/3", nullptr},     // past the last child
        {"Email/Nope", nullptr},
        {"Email//1", nullptr},
        {"Email/", nullptr},
        {"", nullptr},
        {"Body", body},             // the first part is any active node
        {"z", nullptr},             // inactive: not found by name
        {"Email/99999999999999999999", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(e.FindPath(c.path), c.want) << c.path;
    // Path leaves out the name of the scene root, so its result can be fed straight back to
    // FindPath. That works here although z is inactive, because the first part is the one that
    // needs an active node.
    EXPECT_EQ(accept->Path(), "Email/Body/z/Accept");
    EXPECT_EQ(e.FindPath(accept->Path()), accept);
}

} // namespace
} // namespace ie::test
