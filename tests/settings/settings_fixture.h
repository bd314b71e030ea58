// A real engine over a memory store with audio that counts what it plays and store pages
// that remember what they opened; the game's statics start afresh in every test.
#pragma once

#include "platform/store_pages.h"
#include "support/game_test.h"

namespace settings_test {

using game_test::kFrame;

class SettingsTest : public game_test::GameFixture {
protected:
    ie::Services MakeServices() override {
        ie::Services s = GameFixture::MakeServices();
        s.store = &pages;
        return s;
    }

    // The whole boot, then a few frames so the office controllers have started.
    void Boot() {
        ASSERT_NO_FATAL_FAILURE(GameFixture::Boot());
        Frames(5);
    }

    // A save past the first office visit: named, levels set up, English.
    void NamedPlayer() {
        EncryptedPlayerPrefs::SetInt("OyunailkGirismi", 1);
        EncryptedPlayerPrefs::SetInt("isimyazildimi", 1);
        EncryptedPlayerPrefs::SetString("PlayerName", "Alex");
        EncryptedPlayerPrefs::SetInt("Dilimiz", 1);
        Commit();
    }

    ie::RecordingStorePages pages;
};

} // namespace settings_test
