// The real office scene with its inbox over a memory store, a fake clock, a seeded random
// and a silent audio service; the game's statics start from their program-start values.
#pragma once

#include <string>
#include <vector>

#include "mail/Emailinbox.h"
#include "mail/MailPanel.h"
#include "support/game_test.h"

namespace mail_test {

using game_test::EPP;
using game_test::kFrame;

class MailTest : public game_test::GameFixture {
protected:
    MailTest() : GameFixture(23) {}

    // A returning player with a name at level 1: no name entry, no first-start set-up.
    void BeforeEngine() override { SeedReturningPlayer(); }

    void RegisterScenes(ie::Engine& e) override {
        GameFixture::RegisterScenes(e);
        // The jail belongs to another part of the game; a stand-in shows that it was asked for.
        if (!e.HasScene("Hapishane")) e.RegisterScene("Hapishane", [](ie::Node&) {});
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
        Commit();
        LoadScene("Sahne", 2);
        ASSERT_NE(Email(), nullptr) << "the office has no inbox";
        ASSERT_NE(Email()->GetBehaviour<Emailinbox>(), nullptr);
    }

    // Leaves the office and comes back, as a restart of the program would (the boot's
    // counts are put back from the store).
    void Revisit() {
        Commit();
        const int jobs = EPP::GetInt("isMailSayisi"), spam = EPP::GetInt("SpamMailSayisi"),
                  hack = EPP::GetInt("HackMailSayisi");
        NewRun();
        SetCounts(jobs, spam, hack);
        OpenOffice();
    }

    ie::Node* Email() { return Node("Email"); }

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

    bool TapPart(MailPanel* panel, size_t child) { return Tap(panel->node()->child(child)); }
};

} // namespace mail_test
