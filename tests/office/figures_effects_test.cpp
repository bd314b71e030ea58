// The worker's figures through the idle cycle and at work, and the timers of the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/AnimationControlsSahne.h"
#include "core/DestroyAfter.h"
#include "core/Experience.h"
#include "core/FalseSecondsLater.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "office_fixture.h"

using office_test::EPP;
using office_test::OfficeTest;

namespace {

// Checks which figure of the worker is shown while idle and at work, and how long the office's
// effects stay on screen. Preferences and jobs are seeded before OpenOffice, which commits them,
// loads the scene and sets gm. Time then moves only by frames, 60 to the second, so each frame
// count is a duration picked to fall just before or after a limit. Effects are found by node name,
// and their end is proved by the lookup failing or the child count returning to its start.
class Figures : public OfficeTest {
protected:
    bool Figure(const char* name) {
        ie::Node* worker = Node("MainKarakter0");
        ie::Node* f = worker ? worker->FindChild(name) : nullptr;
        return f && f->activeSelf();
    }
    // Joins the names of all active figures, so comparing with a single name also proves that the
    // others are hidden. Figure looks only under "MainKarakter0"; with another character chosen
    // the result is empty.
    std::string Visible() {
        std::string out;
        for (const char* n : {"Working", "Idle", "IdleOnce", "Angry"})
            if (Figure(n)) out += std::string(out.empty() ? "" : " ") + n;
        return out;
    }
};

TEST_F(Figures, IdleLoopsTenSecondsThenStretchesOnceAndStartsAgain) {
    OpenOffice(); // 0.75 s in
    EXPECT_EQ(Visible(), "Idle");
    Frames(8 * 60); // 8.75 s
    EXPECT_EQ(Visible(), "Idle");
    Frames(90); // 10.25 s
    EXPECT_EQ(Visible(), "IdleOnce");
    Frames(60); // 11.25 s
    EXPECT_EQ(Visible(), "IdleOnce");
    // 12 frames are 0.2 s, from 11.25 to 11.45 s, which crosses the end of the 1.3 s stretch.
    Frames(12); // past 11.3 s the cycle restarts
    EXPECT_EQ(Visible(), "Idle");
}

TEST_F(Figures, WorkingShowsOnlyTheWorkerAtTheKeyboardAndSpeedsUpWithTheHeat) {
    SeedMailJob(100000, 10, 2);
    OpenOffice();
    EXPECT_EQ(Visible(), "Working");
    ie::Animator* a = gm->KarakterAnimasyon;
    EXPECT_EQ(a, Node("MainKarakter0")->animator());
    EXPECT_EQ(a->state, "work");
    // Taps one frame apart let the heat build up; CalmTap in the fixture leaves a gap to prevent
    // just that.
    for (int i = 0; i < 20; ++i) Tap();
    EXPECT_GT(a->speed, 3.0f);
    // The clip runs at the animator's speed: a hot streak bobs faster.
    const float t0 = a->time;
    Frames(6);
    // Six frames at a speed above 3 would add more than 18 frames' worth of clip time; the limit
    // of 15 leaves room for the speed to drop between taps.
    EXPECT_GT(a->time - t0, 6 * office_test::kFrame * 2.5f);
    gm->CancelJob();
    Frames(2);
    EXPECT_EQ(Visible(), "Idle");
    EXPECT_EQ(a->state, "idle");
    EXPECT_FALSE(a->GetBool("Working"));
}

TEST_F(Figures, ChosenCharacterIsTheOneTheOfficeAnimates) {
    // Must be set before OpenOffice, because the worker is built with the scene.
    EPP::SetInt("AktifChar", 4);
    OpenOffice();
    ie::Node* worker = Node("MainKarakter4");
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(gm->KarakterAnimasyon, worker->animator());
    EXPECT_EQ(Node("MainKarakter0"), nullptr);
}

class EffectTimers : public OfficeTest {};

TEST_F(EffectTimers, TapEffectsGoAwayAndAreCappedAtEighteen) {
    SeedMailJob(100000, 10, 2);
    OpenOffice();
    ie::Node* holder = Node("GameManager");
    ASSERT_NE(holder, nullptr);
    // The holder has children of its own, so effects are counted relative to this number, though
    // the cap of 18 counts all children.
    const size_t base = holder->childCount();
    Tap();
    EXPECT_EQ(holder->childCount(), base + 1);
    ASSERT_NE(holder->FindChild("CashYagmur"), nullptr);
    // A tap every frame: never more than 18 children plus the one spawned at 18.
    for (int i = 0; i < 60; ++i) {
        Tap();
        ASSERT_LE(holder->childCount(), 19u);
    }
    Frames(2 * 60); // each effect lives 1.6 s
    EXPECT_EQ(holder->childCount(), base);
}

TEST_F(EffectTimers, JobEarnedEffectAppearsAtCompletion) {
    // With no units left to work, the first tap completes the job.
    SeedMailJob(0, 10, 2);
    OpenOffice();
    Tap();
    EXPECT_NE(Node("GameManager")->FindChild("EarnedJob"), nullptr);
    Frames(3 * 60);
    EXPECT_EQ(Node("GameManager")->FindChild("EarnedJob"), nullptr);
}

TEST_F(EffectTimers, FalseSecondsLaterHidesEachTimeItAppears) {
    OpenOffice();
    ie::Node* pop = engine->sceneRoot().CreateChild("Pop");
    // 0.5 s is 30 frames: still shown after 20, hidden after 35.
    pop->AddBehaviour<FalseSecondsLater>()->seconds = 0.5f;
    Frames(20);
    EXPECT_TRUE(pop->activeSelf());
    Frames(15);
    EXPECT_FALSE(pop->activeSelf());
    pop->SetActive(true);
    Frames(20);
    pop->SetActive(false); // hidden early: the count starts again on the next show
    pop->SetActive(true);
    // 40 frames have passed since the first show, more than the 30 allowed, so the node is visible
    // only if hiding it restarted the count.
    Frames(20);
    EXPECT_TRUE(pop->activeSelf());
    Frames(15);
    EXPECT_FALSE(pop->activeSelf());
}

TEST_F(EffectTimers, DestroyAfterCountsFromCreation) {
    OpenOffice();
    auto n = std::make_unique<ie::Node>("TimedSpark");
    n->AddBehaviour<DestroyAfter>(1.0f);
    // The scene takes ownership here, so the node is looked up by name afterwards; a kept pointer
    // would dangle once it is destroyed.
    engine->sceneRoot().AddChild(std::move(n));
    Frames(50);
    EXPECT_NE(engine->Find("TimedSpark"), nullptr);
    Frames(20);
    EXPECT_EQ(engine->FindAny("TimedSpark"), nullptr);
}

TEST_F(EffectTimers, AJobPaysOutWithARisingAmountAndCoinsWhateverTheToasts) {
    for (const bool toasts : {true, false}) {
        SCOPED_TRACE(toasts);
        // Resets the state for each pass, so it has to come before any seeding.
        Fresh();
        EPP::SetInt("infover", toasts ? 0 : 1);
        // The static and the stored switch are set to agree, as the scene start reads the stored
        // one again.
        infoManager::info_on = toasts;
        SeedMailJob(0, 1500, 2);
        OpenOffice();
        // Only sounds after this point are searched, so the payout sound has to come from the tap.
        const size_t heard = audio.History().size();
        Tap();
        ie::Node* payout = Node("Payout");
        ASSERT_NE(payout, nullptr);
        ie::Node* amount = payout->FindDescendant("Amount");
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->As<ie::Label>()->text, "+$1.500");
        const float startY = amount->WorldRect().y;
        const auto& history = audio.History();
        EXPECT_TRUE(std::any_of(history.begin() + static_cast<long>(heard), history.end(),
                                [](const std::string& s) { return s.find("music/payout") != std::string::npos; }));
        Frames(30);
        // Y grows downwards, so a smaller value is higher up.
        EXPECT_LT(amount->WorldRect().y, startY) << "it rises";
        Frames(2 * 60);
        EXPECT_EQ(Node("Payout"), nullptr) << "and goes";
    }
}

TEST_F(EffectTimers, ALevelUpCelebratesOverTheOfficeWithTheBtcItBrings) {
    OpenOffice();
    // One point over the maximum is enough; the level-up itself happens in the frames that follow.
    GameManager::_Exp = GameManager::_MaxExp + 1;
    Frames(2);
    ie::Node* fx = Node("LevelUp");
    ASSERT_NE(fx, nullptr);
    auto text = [fx](const char* name) { return fx->FindDescendant(name)->As<ie::Label>()->text; };
    EXPECT_EQ(text("Title"), "Level UP");
    EXPECT_EQ(text("Level"), "2 LEVEL");
    EXPECT_EQ(text("Amount"), "+" + std::to_string(Experience::kLevelBtc) + " Btc");
    Frames(3 * 60);
    EXPECT_EQ(Node("LevelUp"), nullptr);
}

} // namespace
