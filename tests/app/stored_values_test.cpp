// Values a damaged or edited save may hold, signed as the game signs them, through the real
// boot: every game reaches the office, builds no more mails than the inbox holds, and the
// screens that show the stored place build. The sanitizer build turns any overflow into a
// failure here.
#include <string>
#include <vector>

#include "app/headless_run_fixture.h"

namespace {

constexpr int kMax = 2147483647;
constexpr int kMin = -2147483647 - 1;

struct StoredCase {
    const char* what;
    int jobs, spams, hacks, extra, place; ///< the stored values
    int keptJobs, keptSpams, keptHacks;   ///< what the office holds after the boot
};

const StoredCase kCases[] = {
    {"ten thousand job mails", 10000, 0, 0, 0, 0, 15, 0, 0},
    {"the largest counts", kMax, kMax, kMax, 0, 0, 15, 0, 0},
    {"spam past the room jobs leave", 10, kMax, 3, 0, 0, 10, 5, 0},
    {"the largest counts and capacity", kMax, kMax, kMax, kMax, 0, 1000, 0, 0},
    {"a capacity below nothing", 5, 5, 5, kMin, 0, 0, 0, 0},
    {"counts below nothing", kMin, -1, kMin, 0, 0, 0, 0, 0},
    {"a full inbox is kept", 6, 5, 4, 0, 0, 6, 5, 4},
    {"the last place", 3, 0, 0, 0, kMax, 3, 0, 0},
    {"the first place", 3, 0, 0, 0, kMin, 3, 0, 0},
};

class StoredValues : public HeadlessRunTest {};

} // namespace

TEST_F(StoredValues, HostileCountsAndPlacesBootIntoTheOffice) {
    // Past the tutorial from the first restart on: every button of the bar is shown.
    ASSERT_EQ(driver_->RunText("set-pref GuideTaken4 int 1\nwait 6\ntype NameInput Alice\ntap NameConfirm\n"), 0) << err_.str();
    for (const StoredCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string script = "set-pref isMailSayisi int " + std::to_string(c.jobs) +
                                   "\nset-pref SpamMailSayisi int " + std::to_string(c.spams) +
                                   "\nset-pref HackMailSayisi int " + std::to_string(c.hacks) +
                                   "\nset-pref EkstraEmail int " + std::to_string(c.extra) +
                                   "\nset-pref MapPlacement int " + std::to_string(c.place) +
                                   "\nrestart\nwait 6\nexpect-scene Sahne\n"
                                   "expect Emailinbox.isSayisi " + std::to_string(c.keptJobs) +
                                   "\nexpect Emailinbox.SpamSayisi " + std::to_string(c.keptSpams) +
                                   "\nexpect Emailinbox.HackSayisi " + std::to_string(c.keptHacks) +
                                   "\nexpect-pref isMailSayisi " + std::to_string(c.keptJobs) +
                                   "\nexpect-pref SpamMailSayisi " + std::to_string(c.keptSpams) +
                                   "\nexpect-pref HackMailSayisi " + std::to_string(c.keptHacks) + "\n";
        ASSERT_EQ(driver_->RunText(script), 0) << err_.str();
        ie::Node* inbox = run_->engine().FindAny("Email");
        ASSERT_NE(inbox, nullptr);
        EXPECT_EQ(static_cast<int>(inbox->childCount()), c.keptJobs + c.keptSpams + c.keptHacks);

        // The screens with the place's backdrop and the next stop on the route.
        ASSERT_EQ(driver_->RunText("tap BottomButtons/4\nwait 0.2\nexpect-scene Map\n"), 0) << err_.str();
        for (const char* scene : {"MapBaloon", "BaloonReset"}) {
            run_->engine().LoadSceneNow(scene);
            EXPECT_EQ(run_->engine().sceneName(), scene);
        }
    }
}
