// The real office scene with its inbox over a memory store, a fake clock, a seeded random
// and a silent audio service; the game's statics start from their program-start values.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EncryptedPlayerPrefs.h"
#include "core/GameManager.h"
#include "core/game_state.h"
#include "mail/Emailinbox.h"
#include "mail/MailPanel.h"
#include "platform/audio_silent.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/random.h"
#include "scenes/scenes.h"

namespace mail_test {

constexpr float kFrame = 1.0f / 60.0f;
using EPP = EncryptedPlayerPrefs;

class MailTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(config.LoadText(R"({"prefs": {"privateKey": "MailTestPrivateKey01",
            "keys": ["MailKey0", "MailKey1", "MailKey2", "MailKey3", "MailKey4"]}})",
                                    "mail test config", &error))
            << error;
        ASSERT_TRUE(EncryptedPlayerPrefs::Configure(config, &error)) << error;
        ResetAllGameState();
        // A returning player with a name at level 1: no name entry, no first-start set-up.
        ReturningPlayer();
        NewEngine();
    }

    void TearDown() override {
        engine.reset();
        ResetAllGameState();
    }

    void ReturningPlayer() {
        GameManager::isim_Girilmismi = 1;
        GameManager::_Level = 1;
        GameManager::_MaxExp = 550;
        GameManager::_Para = 1000;
    }

    ie::Services MakeServices() {
        ie::Services s;
        s.prefs = &store;
        s.clock = &clock;
        s.random = &random;
        s.audio = &audio;
        s.device = &device;
        s.config = &config;
        return s;
    }

    void NewEngine() {
        engine.reset();
        engine = std::make_unique<ie::Engine>(MakeServices());
        RegisterGameScenes(*engine);
        // The jail belongs to another part of the game; a stand-in shows that it was asked for.
        if (!engine->HasScene("Hapishane")) engine->RegisterScene("Hapishane", [](ie::Node&) {});
    }

    // Waiting mails as the boot leaves them: the counts, their keys and the recount.
    void SetCounts(int jobs, int spam, int hack) {
        Emailinbox::isSayisi = jobs;
        Emailinbox::SpamSayisi = spam;
        Emailinbox::HackSayisi = hack;
        Emailinbox::inbox = jobs + spam + hack;
        EPP::SetInt("isMailSayisi", jobs);
        EPP::SetInt("SpamMailSayisi", spam);
        EPP::SetInt("HackMailSayisi", hack);
    }

    void OpenOffice() {
        store.Commit();
        engine->LoadSceneNow("Sahne");
        Frames(2);
        ASSERT_NE(Email(), nullptr) << "the office has no inbox";
        ASSERT_NE(Email()->GetBehaviour<Emailinbox>(), nullptr);
    }

    // Leaves the office and comes back, as a restart of the program would (the boot's
    // counts are put back from the store).
    void Revisit() {
        store.Commit();
        const int jobs = EPP::GetInt("isMailSayisi"), spam = EPP::GetInt("SpamMailSayisi"),
                  hack = EPP::GetInt("HackMailSayisi");
        ResetAllGameState();
        ReturningPlayer();
        NewEngine();
        SetCounts(jobs, spam, hack);
        OpenOffice();
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    void RunSeconds(double seconds, float dt = kFrame) {
        const double end = engine->timeExact() + seconds;
        while (engine->timeExact() + 1e-9 < end) engine->Frame(dt);
    }

    ie::Node* Email() { return engine->FindAny("Email"); }

    // The mail panels of a kind still in the inbox, in list order.
    template <class T = MailPanel> std::vector<T*> Panels() {
        std::vector<T*> out;
        if (ie::Node* e = Email())
            for (const auto& c : e->children())
                if (auto* p = c->GetBehaviour<T>(); p && !c->destroyed() && !p->answered()) out.push_back(p);
        return out;
    }
    template <class T> T* First() {
        auto all = Panels<T>();
        return all.empty() ? nullptr : all.front();
    }

    // Opens the inbox on panel `index` as the mail button and its arrows do.
    void Show(MailPanel* panel) {
        for (MailPanel* p : Panels()) p->node()->SetActive(false);
        GameManager::inboxopened = true;
        panel->node()->SetActive(true);
        Frames(1);
    }

    bool Tap(ie::Node* n) {
        std::string why;
        bool ok = engine->Tap(n, &why);
        EXPECT_TRUE(ok) << why;
        Frames(1);
        return ok;
    }
    bool TapPart(MailPanel* panel, size_t child) { return Tap(panel->node()->child(child)); }

    ie::Config config;
    ie::MemoryStore store;
    ie::FakeClock clock;
    ie::SeededRandom random{23};
    ie::SilentAudio audio;
    ie::SystemDevice device{ie::DeviceOptions{"English"}};
    std::unique_ptr<ie::Engine> engine;
};

} // namespace mail_test
