// Behaviour lifecycle and the fixed frame order.
#include <gtest/gtest.h>

#include "engine/fakes.h"

namespace ie::test {
namespace {

// The tag is taken by value because the coroutine frame outlives the call that started it; a
// reference to the caller's temporary string would dangle after the first wait. The log is a plain
// pointer and must outlive the routine.
Routine LogAfterFrame(EventLog* log, std::string tag) {
    log->Add(tag + ".begin");
    co_await NextFrame();
    log->Add(tag + ".resumed");
}

TEST(FrameOrder, InputStartUpdateRoutinesDestroyCommitLoad) {
    EventLog log;
    LoggingPrefs prefs(&log);
    Services s;
    s.prefs = &prefs;
    Engine e(s);
    Logger* l = nullptr;
    Node* d = nullptr;
    e.RegisterScene("A", [&](Node& root) {
        // l and d are filled in when the builder runs, so they stay null until the scene is
        // loaded.
        l = root.CreateChild("N")->AddBehaviour<Logger>(&log, "L");
        d = root.CreateChild("D");
        d->AddBehaviour<Logger>(&log, "D");
        Node* btn = root.CreateChild("Btn");
        btn->SetRect(0, 0, 100, 100);
        btn->SetWidget<Button>()->onClick = [&] { log.Add("click"); };
    });
    e.RegisterScene("B", [&](Node& root) { root.CreateChild("M")->AddBehaviour<Logger>(&log, "B"); });

    e.LoadSceneNow("A");
    EXPECT_EQ(log.Join(), "L.Awake L.OnEnable D.Awake D.OnEnable");
    // Start has not run yet, since it waits for the first frame, so a hook set after the load is
    // still in time.
    l->onStart = [&] { l->StartRoutine(LogAfterFrame(&log, "R")); };

    log.Clear();
    InputFrame tap;
    // Both events lie inside the button's 100 by 100 rectangle at the origin, so press and release
    // in one frame make a click. Input is handled first, which puts "click" ahead of every Start.
    tap.pointer = {{PointerEvent::Down, {50, 50}}, {PointerEvent::Up, {50, 50}}};
    e.Frame(1.0f / 60, tap);
    // The routine runs at once up to its first wait, inside Start.
    EXPECT_EQ(log.Join(), "click L.Start R.begin D.Start L.Update D.Update commit");

    log.Clear();
    l->onUpdate = [&] {
        // Both calls come from inside an Update and both are deferred: D is freed later in this
        // frame and scene A at its end. After the frame l and d dangle and must not be used again.
        e.Destroy(d);
        e.LoadScene("B");
    };
    e.Frame(1.0f / 60);
    // D is marked in L's Update, so it gets no Update; it is freed after the routines;
    // the store commits before the new scene is built.
    EXPECT_EQ(log.Join(),
              "L.Update R.resumed D.OnDisable D.OnDestroy commit L.OnDisable L.OnDestroy B.Awake B.OnEnable");
    EXPECT_EQ(e.sceneName(), "B");

    log.Clear();
    e.Frame(1.0f / 60);
    // B was built at the end of the previous frame, so its Start falls in this one.
    EXPECT_EQ(log.Join(), "B.Start B.Update commit");
}

TEST(Lifecycle, AwakeWhenJoiningTheLiveTreeAndEnableOnlyWhenActive) {
    EventLog log;
    Engine e({});
    auto detached = std::make_unique<Node>("Panel");
    detached->AddBehaviour<Logger>(&log, "P");
    Node* hidden = detached->CreateChild("Hidden");
    hidden->SetActive(false);
    hidden->AddBehaviour<Logger>(&log, "H");
    Logger* off = detached->CreateChild("Off")->AddBehaviour<Logger>(&log, "O");
    // Writing the field directly is enough here: the node is off the live tree, so no hook is due.
    // On a live node SetEnabled is the call that delivers the hooks, as further down.
    off->enabled = false;
    EXPECT_EQ(log.Join(), ""); // nothing runs off the live tree

    // Ownership moves into the tree but the nodes stay where they are in memory, so hidden and off
    // remain usable. All three behaviours wake in tree order; H gets no OnEnable because its node
    // is inactive, O because it is disabled itself.
    e.sceneRoot().AddChild(std::move(detached));
    EXPECT_EQ(log.Join(), "P.Awake P.OnEnable H.Awake O.Awake");

    log.Clear();
    e.Frame(0.1f);
    EXPECT_EQ(log.Join(), "P.Start P.Update");

    log.Clear();
    // Awake is not repeated. OnEnable runs inside these two calls, and the overdue Starts then run
    // at the next frame, all of them ahead of the first Update, so P updates after H and O have
    // started.
    hidden->SetActive(true);
    off->SetEnabled(true);
    e.Frame(0.1f);
    EXPECT_EQ(log.Join(), "H.OnEnable O.OnEnable H.Start O.Start P.Update H.Update O.Update");
}

TEST(Lifecycle, SetActivePropagatesToEnabledAwokenBehavioursOnly) {
    EventLog log;
    Engine e({});
    Node* p = e.sceneRoot().CreateChild("P");
    Node* c = p->CreateChild("C");
    c->AddBehaviour<Logger>(&log, "c");
    Node* g = c->CreateChild("G");
    g->SetActive(false);
    g->AddBehaviour<Logger>(&log, "g");
    Logger* quiet = c->AddBehaviour<Logger>(&log, "q");
    // The hook runs inside the call itself, with no frame in between.
    quiet->SetEnabled(false);
    EXPECT_EQ(log.lines.back(), "q.OnDisable");
    log.Clear();

    // Three behaviours sit below P but one reacts: q is already disabled, and g sits on a node
    // that was inactive before.
    p->SetActive(false);
    EXPECT_EQ(log.Join(), "c.OnDisable");
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    // The log is not cleared before this, so a hook fired by the repeated call would show up as a
    // second c.OnDisable in the next check.
    p->SetActive(false); // no change, no hooks
    p->SetActive(true);
    EXPECT_EQ(log.Join(), "c.OnDisable c.OnEnable");

    log.Clear();
    g->SetActive(true);
    EXPECT_EQ(log.Join(), "g.OnEnable");
}

TEST(Lifecycle, BehavioursAddedDuringUpdateStartNextFrame) {
    EventLog log;
    Engine e({});
    Logger* a = e.sceneRoot().CreateChild("A")->AddBehaviour<Logger>(&log, "a");
    bool spawned = false;
    // The hook runs on every Update, so the flag limits it to one new node. That node joins a live
    // parent and gets Awake and OnEnable on the spot, while its Start and first Update wait for
    // the next frame.
    a->onUpdate = [&] {
        if (spawned) return;
        spawned = true;
        e.sceneRoot().CreateChild("New")->AddBehaviour<Logger>(&log, "n");
    };
    e.Frame(0.1f);
    EXPECT_EQ(log.Join(), "a.Awake a.OnEnable a.Start a.Update n.Awake n.OnEnable");
    log.Clear();
    e.Frame(0.1f);
    EXPECT_EQ(log.Join(), "n.Start a.Update n.Update");
}

TEST(Lifecycle, NodeDroppedByHandDuringUpdateIsSkippedSafely) {
    EventLog log;
    Engine e({});
    Logger* a = e.sceneRoot().CreateChild("A")->AddBehaviour<Logger>(&log, "a");
    Node* b = e.sceneRoot().CreateChild("B");
    b->AddBehaviour<Logger>(&log, "b");
    e.Frame(0.1f);
    log.Clear();
    // Detach hands over the owning pointer and reset frees the node in the middle of the update
    // pass. The pass must therefore cope with an entry that vanishes before its turn. b dangles
    // afterwards, so this hook may run for one frame and no more.
    a->onUpdate = [&] { b->Detach().reset(); };
    e.Frame(0.1f);
    EXPECT_EQ(log.Join(), "a.Update b.OnDisable b.OnDestroy");
    EXPECT_EQ(e.sceneRoot().childCount(), 1u);
}

TEST(Lifecycle, PersistentBehavioursUpdateFirst) {
    EventLog log;
    Engine e({});
    e.sceneRoot().CreateChild("S")->AddBehaviour<Logger>(&log, "scene");
    Node* hud = e.sceneRoot().CreateChild("Hud");
    hud->AddBehaviour<Logger>(&log, "hud");
    // Hud was created after S, so plain creation order would update it second; the move under the
    // persistent root puts it first. The frame before the clear gets the Start calls out of the
    // way.
    e.DontDestroyOnLoad(hud);
    EXPECT_EQ(hud->parent(), &e.persistentRoot());
    EXPECT_TRUE(hud->persistent());
    e.Frame(0.1f);
    log.Clear();
    e.Frame(0.1f);
    EXPECT_EQ(log.Join(), "hud.Update scene.Update");
}

TEST(Lifecycle, MovingWithinTheTreeKeepsStateUnlessActivityChanges) {
    EventLog log;
    Engine e({});
    Node* n = e.sceneRoot().CreateChild("N");
    Logger* l = n->AddBehaviour<Logger>(&log, "n");
    Node* other = e.sceneRoot().CreateChild("Other");
    Node* closed = e.sceneRoot().CreateChild("Closed");
    closed->SetActive(false);
    // The lambda captures nothing and takes the log as a parameter. Parameters are copied into the
    // coroutine frame, while captures would live in the temporary lambda object, which is gone
    // when this statement ends.
    l->StartRoutine([](EventLog* lg) -> Routine { co_await Wait(100); lg->Add("never"); }(&log));
    log.Clear();

    // Both the old and the new parent are active, so no hook fires and the waiting routine
    // survives. Under the inactive parent below, the node turns inactive, which disables the
    // behaviour and drops its routine.
    n->SetParent(other);
    EXPECT_EQ(log.Join(), "");
    EXPECT_EQ(l->RunningRoutines(), 1);
    n->SetParent(closed);
    EXPECT_EQ(log.Join(), "n.OnDisable");
    EXPECT_EQ(l->RunningRoutines(), 0);
    n->SetParent(n); // a cycle is refused
    EXPECT_EQ(n->parent(), closed);
}

TEST(Lifecycle, EngineTeardownDeliversDestroyHooks) {
    EventLog log;
    {
        // The log is declared outside this block because the engine's destructor still writes to
        // it through the hooks. The expected order shows the scene tree going down before the
        // persistent one.
        Engine e({});
        e.sceneRoot().CreateChild("S")->AddBehaviour<Logger>(&log, "s");
        Node* p = e.sceneRoot().CreateChild("P");
        p->AddBehaviour<Logger>(&log, "p");
        e.DontDestroyOnLoad(p);
        log.Clear();
    }
    EXPECT_EQ(log.Join(), "s.OnDisable s.OnDestroy p.OnDisable p.OnDestroy");
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
}

TEST(Lifecycle, CurrentEngineAndServicesFollowTheNewestEngine) {
    EXPECT_EQ(services().prefs, nullptr);
    LoggingPrefs prefs(nullptr);
    Services s;
    s.prefs = &prefs;
    Engine outer(s);
    EXPECT_EQ(&Engine::Current(), &outer);
    EXPECT_EQ(services().prefs, &prefs);
    {
        // The newer engine's empty services replace the outer ones completely: prefs reads as null
        // and does not fall back. When the inner engine ends, the outer one becomes current again,
        // so engines have to end in reverse order of creation, as scopes ensure.
        Engine inner({});
        EXPECT_EQ(&Engine::Current(), &inner);
        EXPECT_EQ(services().prefs, nullptr);
    }
    EXPECT_EQ(&Engine::Current(), &outer);
}

} // namespace
} // namespace ie::test
