// The real office scene "Sahne" over a memory store, a fake clock, a seeded random and a
// silent audio service; the game's statics start from their program-start values.
#pragma once

#include "support/game_test.h"

namespace office_test {

using game_test::EPP;
using game_test::kFrame;

class OfficeTest : public game_test::GameFixture {
protected:
    // A returning player with a name: no name entry, no first-start set-up.
    void BeforeEngine() override { SeedReturningPlayer(); }

    // Loads the office and lets the worker's animator be found (0.6 s after the start).
    void OpenOffice() {
        Commit();
        LoadScene("Sahne", 45);
        gm = GameManager::current;
        ASSERT_NE(gm, nullptr) << "the office has no controller";
        ASSERT_NE(gm->KarakterAnimasyon, nullptr) << "the worker's animator was not found";
        ASSERT_NE(gm->isilerleme, nullptr);
    }

    // A mail job as the inbox leaves it when one is accepted.
    void SeedMailJob(int units, int pay, int type) {
        EPP::SetInt("SonisUniti", units);
        EPP::SetInt("SonisParasi", pay);
        EPP::SetInt("MailType", type);
        EPP::SetInt("isAlindimi", 1);
        EPP::SetInt("EmailAlindimi", 1);
        GameManager::isAlindimi = true;
        GameManager::EmailAlindimi = true;
    }

    using GameFixture::Tap;
    // A tap on the work area as a player makes it, then one frame.
    void Tap() { Tap("WorkArea"); }

    // A calm tap: long enough apart that the tap heat never builds up.
    void CalmTap() {
        Tap();
        Frames(14);
    }

    GameManager* gm = nullptr;
};

} // namespace office_test
