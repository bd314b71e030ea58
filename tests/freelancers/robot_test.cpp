// The office robot: the chosen clicker machine's robot stands beside the desk, works while a
// task runs, and a newly chosen machine shows at the next office visit.
#include <gtest/gtest.h>

#include "base/itemSahneAyarlamasi.h"
#include "core/GameManager.h"
#include "freelancers/AutoClickersSahne.h"
#include "support/game_test.h"

namespace {

// Apart from the first, the tests write the chosen machine into the static
// itemSahneAyarlamasi::Machines, load the office and look at what hangs under the RobotArea node.
// The write has to come before the load, because a running office keeps the robot it was built
// with. Whether that robot works is a separate matter: it follows GameManager::isAlindimi from
// frame to frame.
class OfficeRobot : public game_test::GameFixture {
protected:
    void BeforeEngine() override { SeedReturningPlayer(); }
    ie::Node* Area() { return engine->FindAny("RobotArea"); }
    // Null means either that there is no RobotArea or that the area is empty. NoMachineNoRobot
    // asserts Area() first to tell the two apart.
    ie::Node* Robot() {
        ie::Node* area = Area();
        return area && area->childCount() > 0 ? area->child(0) : nullptr;
    }
};

TEST_F(OfficeRobot, NoMachineNoRobot) {
    LoadScene("Sahne", 2);
    ASSERT_NE(Area(), nullptr);
    EXPECT_EQ(Robot(), nullptr);
}

TEST_F(OfficeRobot, TheChosenMachinesRobotWorksWhileATaskRuns) {
    itemSahneAyarlamasi::Machines = 3;
    LoadScene("Sahne", 2);
    ie::Node* robot = Robot();
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->name(), "Robot3");
    EXPECT_EQ(robot->pos.x, 0);
    EXPECT_EQ(robot->pos.y, 0);
    EXPECT_FALSE(robot->animator()->GetBool("Working"));
    GameManager::isAlindimi = true;
    // One frame lets the robot's update pass the flag on to its animator.
    Frames(1);
    EXPECT_TRUE(robot->animator()->GetBool("Working"));
    EXPECT_EQ(robot->animator()->state, "work");
    GameManager::isAlindimi = false;
    Frames(1);
    EXPECT_FALSE(robot->animator()->GetBool("Working"));
    EXPECT_EQ(robot->animator()->state, "idle");
}

TEST_F(OfficeRobot, ADifferentMachineShowsAtTheNextOfficeVisit) {
    itemSahneAyarlamasi::Machines = 2;
    LoadScene("Sahne", 2);
    itemSahneAyarlamasi::Machines = 5; // bought in the shop meanwhile
    // The old robot has to survive these frames, which shows that a running office does not look
    // at the choice again.
    Frames(5);
    ASSERT_NE(Robot(), nullptr);
    EXPECT_EQ(Robot()->name(), "Robot2") << "not at once";
    // Leaving and coming back builds the office anew, and that is when 5 takes the place of 2.
    LoadScene("Freelancers", 2);
    LoadScene("Sahne", 2);
    ASSERT_NE(Robot(), nullptr);
    EXPECT_EQ(Robot()->name(), "Robot5");
}

TEST_F(OfficeRobot, AnUnknownVariantShowsNoRobot) {
    // 99 matches no robot; the area then stays empty instead of showing some other machine's
    // robot.
    itemSahneAyarlamasi::Machines = 99;
    LoadScene("Sahne", 2);
    EXPECT_EQ(Robot(), nullptr);
}

} // namespace
