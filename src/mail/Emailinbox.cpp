/*
 * Runs the office inbox: it restores the waiting mails as panels, adds new ones on a timer and
 * keeps the counts in step with the store. Awake resets the timers, then Start loads the saved
 * values, trims them and rebuilds the panels. Update drives two clocks, one that opens a new check
 * cycle and one that triggers MailTick, which chooses a kind and passes it to Arrive. The per-kind
 * counts are the source, and inbox is their sum as of the latest Recount.
 */
#include "mail/Emailinbox.h"

#include <algorithm>

#include "base/Player.h"
#include "base/arith.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "kit/BackgroundAktif.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace {

void ReadMail(ie::ContentFile& file, int& startMailChance) {
    startMailChance = file.Int(file.root(), "mailchance", 0, 109);
}

ie::ContentSlot<int> g_startMailChance{"mail.json", ReadMail};

// Whole-number ranges of the new next-mail chance, by kind, at arrival and at rebuild.
int ArrivalChance(mail::MailKind kind) {
    switch (kind) {
    case mail::MailKind::Job: return Emailinbox::Draw(40, 109);
    case mail::MailKind::Spam: return Emailinbox::Draw(1, 109);
    case mail::MailKind::Hacker: return Emailinbox::Draw(25, 109);
    case mail::MailKind::None: break;
    }
    // For None the chance stays as it is.
    return Emailinbox::mailchance;
}

int RebuildChance(mail::MailKind kind) { return kind == mail::MailKind::Hacker ? Emailinbox::Draw(1, 109) : Emailinbox::Draw(1, 99); }

// The count of a kind with its stored key and its panels' tag.
struct KindCount {
    int* count;
    const keys::IntKey* key;
    const char* tag;
};

// Null for None, which AddWaiting relies on to ignore it. The loops over the three real kinds use
// the result without a check.
const KindCount* CountOf(mail::MailKind kind) {
    static const KindCount job{&Emailinbox::isSayisi, &keys::isMailSayisi, Emailinbox::kJobTag};
    static const KindCount spam{&Emailinbox::SpamSayisi, &keys::SpamMailSayisi, Emailinbox::kSpamTag};
    static const KindCount hack{&Emailinbox::HackSayisi, &keys::HackMailSayisi, Emailinbox::kHackTag};
    switch (kind) {
    case mail::MailKind::Job: return &job;
    case mail::MailKind::Spam: return &spam;
    case mail::MailKind::Hacker: return &hack;
    case mail::MailKind::None: break;
    }
    return nullptr;
}

} // namespace

int Emailinbox::Draw(int a, int b) { return ie::services().random ? ie::services().random->Range(a, b) : a; }

void Emailinbox::AddWaiting(mail::MailKind kind, int delta) {
    if (const KindCount* w = CountOf(kind)) {
        *w->count = WrapAdd(*w->count, delta);
        w->key->Set(*w->count);
    }
}

IE_STATE_DEFINE(Emailinbox, IE_EMAILINBOX_FIELDS, EmailinboxState::ResetStatics(););

bool Emailinbox::LoadContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    return g_startMailChance.LoadText(json, sourceName, error);
}

bool Emailinbox::LoadContent(std::string* error) { return g_startMailChance.Load(error); }

int Emailinbox::StartingMailChance() { return g_startMailChance.Get(); }

int Emailinbox::Waiting() { return WrapAdd(WrapAdd(isSayisi, SpamSayisi), HackSayisi); }

// Compares the last recounted total, not the live counts, so a change in a count shows here only
// after Recount.
bool Emailinbox::Full() { return inbox >= mail::Capacity(ekstraemail); }

void Emailinbox::ClampToCapacity() {
    // Play never fills the inbox past its capacity, so only a damaged or edited save loses
    // mails here: those past the capacity, in the order the inbox builds them.
    int room = mail::Capacity(ekstraemail);
    bool clamped = false;
    // Jobs take their room first, then spam, then hacker mails. With room for 15 and counts of 10,
    // 8 and 3, jobs keep 10, spam is cut to 5 and hacker mails to 0.
    for (mail::MailKind kind : {mail::MailKind::Job, mail::MailKind::Spam, mail::MailKind::Hacker}) {
        const KindCount& w = *CountOf(kind);
        if (*w.count > room) {
            *w.count = room;
            w.key->Set(room);
            clamped = true;
        }
        // A negative count must not add room for the next kinds; CleanUp resets it later.
        room -= std::max(*w.count, 0);
    }
    if (clamped) Recount();
}

void Emailinbox::Recount() {
    inbox = Waiting();
    keys::SonMailKutusu.Set(inbox);
}

void Emailinbox::Awake() {
    // A new office visit: the timers start from zero.
    checktimer = 0.0f;
    checklendi = false;
    RandomGonder = 0.0f;
    timergoster = 0.0f;
    ikiliyapma = false;
    mailchance = StartingMailChance();
    spamrandom = 0;
    spamyansiyan = 0;
    farkligonder = 0;
}

void Emailinbox::Start() {
    // Drawn above the dim layer: an open mail sits over the dimmed office.
    ie::Node* self = node();
    if (ie::Node* parent = self->parent()) {
        // Only later siblings are searched, so nothing moves if the inbox already comes after the
        // dim layer. The loop stops at the move because that reorders the list being walked.
        for (size_t i = static_cast<size_t>(self->siblingIndex()) + 1; i < parent->childCount(); ++i) {
            ie::Node* sibling = parent->child(i);
            if (sibling->GetBehaviour<BackgroundAktif>()) {
                self->SetSiblingIndex(static_cast<int>(i));
                break;
            }
        }
    }

    GameManager::inboxopened = false; // a new visit starts with the inbox closed
    ekstraemail = keys::EkstraEmail.Get();
    gelentoplammail = keys::YapilanAnlikBasvuru.Get();
    RandomGonder = static_cast<float>(Draw(5, 15));
    // The order matters: the capacity needs ekstraemail from above, and the counts must be trimmed
    // and freed of negatives before Rebuild makes one panel for each.
    ClampToCapacity();
    CleanUp();
    Rebuild();
}

void Emailinbox::Rebuild() {
    auto make = [this](mail::MailKind kind, int count) {
        for (int i = 0; i < count; ++i) {
            ie::Node* panel = SpawnPanel(kind);
            if (!panel) return;
            // A random position mixes the kinds, which are otherwise made in blocks. With an inbox
            // of 4 it is 0 to 3.
            farkligonder = inbox > 0 ? Draw(0, inbox - 1) : 0;
            panel->SetSiblingIndex(farkligonder);
            // Each panel overwrites the chance, so the last one made decides it; the starting
            // chance from Awake survives only if no mail was waiting.
            mailchance = RebuildChance(kind);
            if (kind == mail::MailKind::Job) spamgeldi = false;
            if (kind == mail::MailKind::Spam) spamgeldi = true;
        }
    };
    make(mail::MailKind::Job, isSayisi);
    make(mail::MailKind::Spam, SpamSayisi);
    make(mail::MailKind::Hacker, HackSayisi);
    HidePanels();
}

ie::Node* Emailinbox::SpawnPanel(mail::MailKind kind) {
    // Anything but a job or spam gets the hacker panel, so None must be kept out by the caller, as
    // Arrive does.
    const char* path = kind == mail::MailKind::Job    ? kJobPrefab
                       : kind == mail::MailKind::Spam ? kSpamPrefab
                                                      : kHackPrefab;
    return ie::Engine::Current().Spawn(path, node());
}

void Emailinbox::Update(float dt) {
    checktimer += dt;
    timergoster += dt;
    // Once per cycle, just after its first second, the interval is redrawn and an arrival is
    // allowed again; checklendi keeps this from repeating each frame.
    if (checktimer > 1.0f && !checklendi) {
        RandomGonder = static_cast<float>(Draw(5, 15));
        ikiliyapma = false;
        checklendi = true;
    }
    // The cycle ends a second before the interval does: with 8 drawn, it restarts after 7 seconds.
    // The draw is at least 5, so the step above has its turn first.
    if (checktimer > RandomGonder - 1.0f) {
        checklendi = false;
        checktimer = 0.0f;
        Recount();
    }
    // The timer keeps growing while the inbox is full, so a mail can come as soon as a recount
    // shows room.
    if (timergoster > RandomGonder && !Full()) MailTick();
    // Repeated each frame, so a panel spawned while the inbox is closed is hidden as well.
    if (!GameManager::inboxopened) HidePanels();
    CleanUp();
}

void Emailinbox::MailTick() {
    timergoster = 0.0f;
    spamrandom = Draw(0, 99);
    // A higher filter skill lowers the roll: 60 against a skill of 25 leaves 35. The result can be
    // negative.
    spamyansiyan = WrapSub(spamrandom, Player::SpamFilterSkill);
    // The timer is already back at zero, so a skipped arrival waits for another full interval.
    if (ikiliyapma) return; // one arrival per check cycle
    Arrive(mail::ChooseArrival(mailchance, spamyansiyan, spamgeldi, GameManager::_Level));
    Recount();
}

void Emailinbox::Arrive(mail::MailKind kind) {
    if (kind == mail::MailKind::None) return;
    // Asked before spawning, since the new panel could otherwise count as the one being shown.
    const bool showing = GameManager::inboxopened && AnyPanelShown();
    ie::Node* panel = SpawnPanel(kind);
    // While a mail is read, a new one waits its turn at the end of the list; into an open but
    // empty inbox it comes into view.
    if (panel && showing) panel->SetActive(false);
    mailchance = ArrivalChance(kind);
    if (kind == mail::MailKind::Job) spamgeldi = false;
    if (kind == mail::MailKind::Spam) spamgeldi = true;
    ikiliyapma = true;
    // This updates and stores the count of the kind only; inbox follows in the Recount that
    // MailTick makes afterwards.
    AddWaiting(kind, 1);
    gelentoplammail = WrapAdd(gelentoplammail, 1);
    keys::YapilanAnlikBasvuru.Set(gelentoplammail);
    infoManager::information(kit::Notice::MailArrived);
}

void Emailinbox::CleanUp() {
    for (mail::MailKind kind : {mail::MailKind::Hacker, mail::MailKind::Job, mail::MailKind::Spam}) {
        const KindCount& w = *CountOf(kind);
        // A count of exactly zero is left alone and its panels are not touched here.
        if (*w.count >= 0) continue;
        *w.count = 0;
        w.key->Set(0);
        RemoveTagged(w.tag);
    }
    if (inbox < 0) {
        inbox = 0;
        keys::SonMailKutusu.Set(0);
    }
}

void Emailinbox::RemoveTagged(const char* tag) {
    ie::Engine& engine = ie::Engine::Current();
    for (const auto& child : node()->children())
        if (child->tag == tag) {
            child->SetActive(false); // gone from view in this frame
            engine.Destroy(child.get());
        }
}

void Emailinbox::HidePanels() {
    for (const auto& child : node()->children())
        if (child->activeSelf()) child->SetActive(false);
}

// A panel already marked destroyed does not count as shown.
bool Emailinbox::AnyPanelShown() const {
    for (const auto& child : node()->children())
        if (child->activeSelf() && !child->destroyed()) return true;
    return false;
}

