// Where toasts sit: over the office under the head-up display, and clear of any panel a
// player has open (its title and buttons stay readable and tappable).
#include <gtest/gtest.h>

#include "core/infoManager.h"
#include "core/info_view.h"
#include "office_fixture.h"

using office_test::EPP;
using office_test::OfficeTest;

namespace {

class ToastPlace : public OfficeTest {
protected:
    // A named player: no name entry over the office.
    void OpenNamedOffice() {
        EPP::SetInt("isimyazildimi", 1);
        OpenOffice();
    }
    ie::Node* LatestToast() {
        ie::Node* c = engine->FindAny("infoManager");
        if (!c) return nullptr;
        ie::Node* last = nullptr;
        for (const auto& t : c->children())
            if (!t->destroyed()) last = t.get();
        return last;
    }
    static bool Overlap(const ie::RectF& a, const ie::RectF& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
};

TEST_F(ToastPlace, AToastNeverCoversAnOpenPanel) {
    struct Case {
        const char* open;  ///< what the player taps
        const char* panel; ///< the card that must stay clear
    };
    const Case cases[] = {
        {"BottomButtons/2", "Egitimler"},
        {"BottomButtons/8", "LeaderBoard/Card"},
        {"NameButton", "SetNameUi/Card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        Fresh();
        OpenNamedOffice();
        Tap(c.open);
        Frames(2);
        ie::Node* panel = engine->FindPath(c.panel);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeInHierarchy());
        infoManager::information(kit::Notice::MailArrived);
        Frames(20);
        ie::Node* toast = LatestToast();
        ASSERT_NE(toast, nullptr);
        EXPECT_FALSE(Overlap(toast->WorldRect(), panel->WorldRect()));
        EXPECT_LE(toast->WorldRect().y + toast->WorldRect().h, ie::kCanvasHeight);
    }
}

TEST_F(ToastPlace, AToastMovesAsideWhenAPanelOpensAndBackWhenItCloses) {
    OpenNamedOffice();
    infoManager::information(kit::Notice::MailArrived);
    Frames(2);
    ie::Node* toast = LatestToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->pos.y, 0.0f) << "over the office, its usual place";
    Tap("BottomButtons/2");
    Frames(20);
    EXPECT_FALSE(Overlap(toast->WorldRect(), engine->FindAny("Egitimler")->WorldRect()));
    Tap("Egitimler/EgitimlerClose");
    Frames(20);
    EXPECT_EQ(toast->pos.y, 0.0f);
}

} // namespace
