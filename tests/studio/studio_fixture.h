// The studio driven as a player drives it: the office with its studio button, the wizard
// "CreateGames" and the portfolio "Games", over a memory store, a fake clock and a seeded
// random.
#pragma once

#include <string>

#include "base/Player.h"
#include "base/activity.h"
#include "core/GunveSaat.h"
#include "studio/CreateApplication.h"
#include "studio/studio_content.h"
#include "support/game_test.h"

namespace studio_test {

using game_test::EPP;
using game_test::kFrame;

class StudioTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(studio::LoadContent(&error)) << error;
    }

    // A returning player at level 30 with $100,000.
    void BeforeEngine() override {
        SeedReturningPlayer();
        GameManager::_Level = 30;
        GameManager::_MaxExp = 30 * 550;
        GameManager::_Para = 100000;
        GameManager::sonappid = 0; // as the boot loads it from a save without games
    }

    void OpenOffice(int frames = 2) {
        Commit();
        LoadScene("Sahne", frames);
    }

    void OpenWizard() {
        Commit();
        LoadScene("CreateGames", 1);
        wizard = studio::Content().platforms.empty() ? nullptr : CreateApplication::Find();
        ASSERT_NE(wizard, nullptr);
    }

    // The whole wizard with the options at the given positions, up to the summary page.
    void DesignGame(const std::string& name, int platform, int category, int icon, int focus) {
        OpenWizard();
        Tap("Platform" + std::to_string(platform));
        Tap("setPlatform");
        Tap("Category" + std::to_string(category));
        Tap("setCategory");
        engine->FindPath("NameField")->As<ie::InputField>()->SetText(name);
        Tap("Icon" + std::to_string(icon + 1));
        Tap("setType_name");
        Tap("Focus" + std::to_string(focus));
        Tap("setDikkat");
    }

    // The price of the cheapest game the shipped options make.
    static int CheapestCost() {
        return studio::Content().platforms.front().price + studio::Content().categories.front().price;
    }

    // Taps on the work area, a frame apart, until the game in development is out; a strong
    // game-development skill keeps it to a few dozen taps.
    void TapUntilReleased(int n = 2000) {
        const int skill = Player::GameDevSkill;
        Player::GameDevSkill = 2000;
        for (int i = 0; i < n && GameManager::OyunYapiliyor; ++i) {
            engine->Tap(engine->FindPath("WorkArea"), nullptr);
            Frames(1);
        }
        Player::GameDevSkill = skill;
        Frames(2);
    }

    // A game released earlier, as the office's release writes it.
    static void StoreReleased(int n, const std::string& name, int cost, int day = 0) {
        EPP::SetString("ApplicationName" + std::to_string(n), name);
        EPP::SetString("ApplicationType" + std::to_string(n), "Game");
        EPP::SetString("Applicationicon" + std::to_string(n), "App/icons/" + std::to_string(n % 12 + 1));
        EPP::SetString("ApplicationCategory" + std::to_string(n), "Puzzle");
        EPP::SetString("ApplicationPlatform" + std::to_string(n), "Phone");
        EPP::SetString("ApplicationDikkat" + std::to_string(n), "Story");
        EPP::SetString("GiderlerApp" + std::to_string(n), std::to_string(cost));
        EPP::SetInt("RealeseDateApp" + std::to_string(n), day);
        EPP::SetInt("SonAppid", n + 1);
        EPP::SetInt("YapilanToplamOyun", n + 1);
        EPP::SetInt("AktifOyun", n + 1);
        GameManager::sonappid = n + 1;
        GameManager::_Yapilan_Oyun = n + 1;
        GameManager::AktifOyun = n + 1;
    }

    CreateApplication* wizard = nullptr;
};

} // namespace studio_test
