// The save warning: shown over the office while commits fail, naming the cause in the
// player's language, drawn above everything else, and gone once a commit works.
#include <gtest/gtest.h>

#include "hud/hud_fixture.h"
#include "base/Lang.h"
#include "ui/SaveWarning.h"

namespace {

using hud_test::EPP;

// The memory store, with commits that fail for a chosen cause.
class FailingStore final : public ie::IPrefsStore {
public:
    // Keeps only a reference, so the inner store must outlive this wrapper.
    explicit FailingStore(ie::IPrefsStore& inner) : inner_(inner) {}
    ie::SaveFailure failWith = ie::SaveFailure::None;

    int GetInt(const std::string& k, int d) const override { return inner_.GetInt(k, d); }
    float GetFloat(const std::string& k, float d) const override { return inner_.GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override { return inner_.GetString(k, d); }
    void SetInt(const std::string& k, int v) override { inner_.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { inner_.SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { inner_.SetString(k, v); }
    bool HasKey(const std::string& k) const override { return inner_.HasKey(k); }
    void DeleteKey(const std::string& k) override { inner_.DeleteKey(k); }
    void DeleteAll() override { inner_.DeleteAll(); }
    ie::PrefsCheckedRead GetChecked(const std::string& k) const override { return inner_.GetChecked(k); }
    void SetChecked(const std::string& k, ie::PrefsValueRef v, std::string_view d, int i) override {
        inner_.SetChecked(k, v, d, i);
    }
    // The cause is recorded before the result is decided, so LastCommitFailure() matches the
    // commit just tried and goes back to None once failWith is cleared. With a cause set, the &&
    // stops before the inner commit, so the inner store is not asked to commit at all.
    bool Commit() override {
        last_ = failWith;
        return failWith == ie::SaveFailure::None && inner_.Commit();
    }
    ie::SaveFailure LastCommitFailure() const override { return last_; }
    void DropUncommitted() override { inner_.DropUncommitted(); }

private:
    ie::IPrefsStore& inner_;
    ie::SaveFailure last_ = ie::SaveFailure::None;
};

class SaveWarningTest : public hud_test::HudTest {
protected:
    // Takes the fixture's usual services and swaps the prefs alone, so commits made through these
    // services reach the failing store while the other services stay as they were.
    ie::Services MakeServices() override {
        ie::Services s = AsServices();
        s.prefs = &failing;
        return s;
    }
    // A frame as the game runs it: the warning is made sure of first.
    void GameFrames(int n) {
        // Ensure() runs ahead of each Frame(), so a warning node that was destroyed or covered
        // since the last frame is put right before this one is drawn.
        for (int i = 0; i < n; ++i) {
            SaveWarning::Ensure();
            engine->Frame(hud_test::kFrame);
        }
    }
    ie::Node* Band() { return engine->FindAny("SaveWarningBand"); }
    // Each visited item overwrites the last, so what remains is the node drawn on top of the
    // others, or null when nothing is drawn.
    const ie::Node* LastDrawn() {
        const ie::Node* last = nullptr;
        engine->VisitDrawOrder([&](const ie::DrawItem& item) { last = item.node; });
        return last;
    }

    FailingStore failing{store};
};

TEST_F(SaveWarningTest, NamesTheCauseInThePlayersLanguageAboveEverythingUntilASaveWorks) {
    struct Case {
        ie::SaveFailure cause;
        int language;
        const char* opening; ///< how the text starts
    };
    const Case cases[] = {
        {ie::SaveFailure::DiskFull, 1, "The disk is full."},
        {ie::SaveFailure::DiskFull, 2, "Диск заполнен."},
        {ie::SaveFailure::DiskFull, 3, "Disk dolu."},
        {ie::SaveFailure::DiskFull, 4, "El disco está lleno."},
        {ie::SaveFailure::CannotWrite, 1, "The save cannot be written."},
        {ie::SaveFailure::CannotWrite, 2, "Сохранение не удаётся записать."},
        {ie::SaveFailure::CannotWrite, 3, "Kayıt dosyası yazılamıyor."},
        {ie::SaveFailure::CannotWrite, 4, "No se puede escribir la partida guardada."},
    };
    OpenOffice();
    GameFrames(2);
    ASSERT_TRUE(Band());
    EXPECT_FALSE(Band()->activeInHierarchy()) << "nothing to warn about yet";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opening));
        EPP::SetInt("OyunailkGirismi", 1); // past the first start, so "Dilimiz" picks the table
        EPP::SetInt("Dilimiz", c.language);
        ASSERT_EQ(Lang::Get().number(), c.language);
        failing.failWith = c.cause;
        GameFrames(2); // the first commit fails; the next frame shows it
        ASSERT_TRUE(Band()->activeInHierarchy());
        const auto* label = engine->FindPath("SaveWarning/SaveWarningBand/Text")->As<ie::Label>();
        ASSERT_TRUE(label);
        // rfind from position 0 can match only at the very start, so this is a prefix test; the
        // rest of the text is free to change.
        EXPECT_EQ(label->text.rfind(c.opening, 0), 0u) << label->text;
        // The topmost node is something inside the band, such as its text, so its parent is
        // compared rather than the node itself.
        EXPECT_EQ(LastDrawn()->parent(), Band()) << "drawn over the head-up display and panels";

        // Clearing the cause also leaves the band hidden for the next case, so each case proves
        // that it appears anew.
        failing.failWith = ie::SaveFailure::None;
        GameFrames(2);
        EXPECT_FALSE(Band()->activeInHierarchy()) << "gone once a commit works";
    }
}

TEST_F(SaveWarningTest, ComesBackAfterTheLayerIsWipedAndStaysOverLaterPopups) {
    OpenOffice();
    GameFrames(1);
    failing.failWith = ie::SaveFailure::DiskFull;
    // Destroys the kept nodes, the warning's own among them, so the warning can return only if
    // Ensure() makes it again in GameFrames().
    for (auto& c : engine->persistentRoot().children()) engine->Destroy(c.get()); // a start-over
    GameFrames(3);
    ASSERT_TRUE(Band());
    EXPECT_TRUE(Band()->activeInHierarchy());
    // A child created later goes to the end of the list, above the warning; one more frame has to
    // move the warning back to last place.
    engine->persistentRoot().CreateChild("LaterPopup")->SetRect(0, 0, 720, 1280);
    GameFrames(1);
    EXPECT_EQ(engine->persistentRoot().children().back()->name(), SaveWarning::kNodeName);
}

} // namespace
