// The inbox on the office's container "Email": mails arrive one at a time on a randomised
// timer while the office is open, each of a kind rolled against the spam filter, up to 15
// plus the bought extra capacity. Only the counts are stored; every office start rebuilds
// that many fresh panels. The container's children are the mail panels and nothing else.
#pragma once

#include <string>

#include "base/EmailinboxState.h"
#include "base/state_table.h"
#include "mail/mail_rules.h"
#include "platform/behaviour.h"

// From checktimer on, the controller's state: kept static so scripts can read it, but it
// belongs to the inbox of the office shown now, and every office start puts it back to zero.
#define IE_EMAILINBOX_FIELDS(X)                                                          \
    X(int, gelentoplammail, 0)   /* running number of arrivals; "YapilanAnlikBasvuru" */ \
    X(bool, spamgeldi, false)    /* the latest job-or-spam panel made was spam */        \
    X(float, checktimer, 0.0f)   /* seconds into the current check cycle */              \
    X(bool, checklendi, false)   /* this cycle's interval has been drawn */              \
    X(float, RandomGonder, 0.0f) /* arrival interval, 5 to 15 s */                       \
    X(float, timergoster, 0.0f)  /* seconds since the last mail tick */                  \
    X(bool, ikiliyapma, false)   /* a mail arrived in this check cycle */                \
    X(int, mailchance, 0)        /* next-mail chance, drawn at each arrival */           \
    X(int, spamrandom, 0)        /* spam roll of the latest tick, 0 to 99 */             \
    X(int, spamyansiyan, 0)      /* spamrandom minus the spam filter */                  \
    X(int, farkligonder, 0)      /* list position of the latest rebuilt panel */

// The shared counts (isSayisi, SpamSayisi, HackSayisi, inbox, ekstraemail) come from
// EmailinboxState.
class Emailinbox : public EmailinboxState, public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_EMAILINBOX_FIELDS)

    // Panel resources and tags, by kind.
    static constexpr const char* kJobPrefab = "mail/isEmailTemplate";
    static constexpr const char* kSpamPrefab = "mail/spamEmailTemplate";
    static constexpr const char* kHackPrefab = "mail/BlackEmailTemplate";
    static constexpr const char* kJobTag = "isMaili";
    static constexpr const char* kSpamTag = "spamMaili";
    static constexpr const char* kHackTag = "hackMaili";

    // content/mail.json: "mailchance", the starting next-mail chance, a whole number from
    // 0 to 109 (0 makes the first arrival a job mail). Fails with a message naming the file
    // and the field; until loaded the start value is 0. The start-up reads it once
    // (LoadGameContent).
    static bool LoadContent(std::string* error);
    static bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error);
    static int StartingMailChance();

    // A whole number from a to b from the game's random source; a without one.
    static int Draw(int a, int b);
    // The waiting count of a kind changes by delta and is stored ("isMailSayisi", ...).
    static void AddWaiting(mail::MailKind kind, int delta);

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    // One mail tick: the spam roll and, unless this cycle had one, an arrival.
    void MailTick();
    // A mail of a kind arrives: a new panel at the end of the list, the counters, the toast.
    void Arrive(mail::MailKind kind);
    // Counts below zero back to zero, with every panel of that kind removed.
    void CleanUp();
    // Counts that together pass what the inbox holds (a damaged or edited save) down to
    // it, stored, so that they never build more panels than that.
    static void ClampToCapacity();
    // inbox := the sum of the counts, stored.
    static void Recount();

    // The inbox holds as many mails as it can.
    static bool Full();
    // Total of the three counts (what the mail button shows).
    static int Waiting();

private:
    void Rebuild();
    ie::Node* SpawnPanel(mail::MailKind kind);
    void RemoveTagged(const char* tag);
    void HidePanels();
    bool AnyPanelShown() const;
};
