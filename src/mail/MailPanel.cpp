/*
 * Gives the mail panels in one container what they share: place and count, hint line, and the way
 * out after an answer. Place, count and neighbour are worked out afresh from the parent's
 * children, so a panel that leaves needs no bookkeeping in the others. Leave sets answered_, which
 * drops the panel from its siblings' scans and ends its own refreshing. A derived panel supplies
 * RefreshButtons and ShowTexts, and has to call ApplyLanguage once itself, because the language
 * watcher ignores a panel that has no texts yet.
 */
#include "mail/MailPanel.h"

#include <string>

#include "base/Lang.h"
#include "base/activity.h"
#include "base/arith.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "mail/Emailinbox.h"
#include "mail/ilanManager.h"
#include "platform/engine.h"
#include "ui/BottomButtons.h"

int MailPanel::OpenApplications() { return ilanManager::yapilanbasvuru; }

void MailPanel::Awake() {
    if (ie::Node* parent = node()->parent()) _inbox = parent->GetBehaviour<Emailinbox>();
    // Texts not put in yet (language_ 0) wait for the panel's first roll.
    kit::Binder(*node()).Watch([this] {
        if (language_ != 0 && language_ != Lang::Get().number()) ApplyLanguage();
    });
}

void MailPanel::OnEnable() {
    // No real index or count is -1, so RefreshCount writes the label even when the numbers match
    // those last shown.
    shownIndex_ = shownCount_ = -1;
    RefreshButtons();
    RefreshCount();
}

void MailPanel::ApplyLanguage() {
    // Besides quieting the watcher until the next change, the new number makes SetHint rewrite an
    // unchanged hint.
    language_ = Lang::Get().number();
    ShowTexts();
}

void MailPanel::Update(float) {
    if (answered_) return;
    RefreshButtons();
    RefreshCount();
}

void MailPanel::RefreshCount() {
    if (!countLabel) return;
    const int index = ListIndex(), count = ListCount();
    if (index == shownIndex_ && count == shownCount_) return;
    shownIndex_ = index;
    shownCount_ = count;
    // The index counts from 0: index 1 among 5 mails reads "2 / 5".
    countLabel->text = std::to_string(index + 1) + " / " + std::to_string(count);
}

void MailPanel::SetHint(Hint hint, int level) {
    if (!hintLabel || (hint == hint_ && level == hintLevel_ && language_ == hintLanguage_)) return;
    hint_ = hint;
    hintLevel_ = level;
    hintLanguage_ = language_;
    switch (hint) {
    case Hint::None: hintLabel->text.clear(); break;
    case Hint::Busy: hintLabel->text = mail::MailString(mail::MailText::BusyHint, language_); break;
    case Hint::Level:
        hintLabel->text = mail::MailString(mail::MailText::LevelHint, language_) + " " + std::to_string(level);
        break;
    }
}

namespace {

bool IsMail(const ie::Node* n) {
    if (n->destroyed()) return false;
    const MailPanel* p = n->GetBehaviour<MailPanel>();
    return p && !p->answered();
}

} // namespace

// Answered mails take no place: with A answered, then B and C, B has index 0 and C has 1.
int MailPanel::ListIndex() const {
    const ie::Node* parent = node()->parent();
    if (!parent) return 0;
    int index = 0;
    for (const auto& c : parent->children()) {
        if (c.get() == node()) return index;
        if (IsMail(c.get())) ++index;
    }
    return index;
}

int MailPanel::ListCount() const {
    const ie::Node* parent = node()->parent();
    if (!parent) return 0;
    int count = 0;
    // This panel counts even when already answered, so the total never falls below its own place.
    for (const auto& c : parent->children())
        if (IsMail(c.get()) || c.get() == node()) ++count;
    return count;
}

bool MailPanel::OnlyMailLeft() const {
    const ie::Node* parent = node()->parent();
    if (!parent) return true;
    for (const auto& c : parent->children())
        if (c.get() != node() && IsMail(c.get())) return false;
    return true;
}

void MailPanel::ShowNeighbour() {
    const ie::Node* parent = node()->parent();
    if (!parent) return;
    ie::Node* before = nullptr;
    ie::Node* after = nullptr;
    bool passed = false;
    for (const auto& c : parent->children()) {
        if (c.get() == node()) {
            passed = true;
            continue;
        }
        if (!IsMail(c.get())) continue;
        // Overwriting before leaves the closest earlier mail, while after keeps the first later
        // one.
        if (!passed) before = c.get();
        else if (!after) after = c.get();
    }
    // With children A, B and C, closing B shows A. Closing A shows B, whose place 1 is lowered to
    // 0 for the bar.
    ie::Node* next = before ? before : after;
    if (!next) return;
    next->SetActive(true);
    // The bar's arrows count from the mail shown; once this one is gone, that is next's place.
    if (BottomButtons* bar = BottomButtons::Find())
        bar->emailnum = next->siblingIndex() - (next == after ? 1 : 0);
}

void MailPanel::HideInboxChrome() {
    BackgroundAktif::Aktif = false;
    GameManager::inboxopened = false;
    ie::Engine& engine = ie::Engine::Current();
    for (const char* name : {"EmailSagSol", "SagSol"})
        if (ie::Node* arrows = engine.FindAny(name)) arrows->SetActive(false);
}

void MailPanel::Leave(float delay) {
    // Set at once because the node may outlive this call by the delay, and siblings must stop
    // counting it now.
    answered_ = true;
    node()->SetActive(false);
    ie::Engine::Current().Destroy(node(), delay);
}

// Neither checks answered() nor removes the panel, so both are up to the caller; a second call
// would count the application twice.
void MailPanel::TakeJob(mail::MailKind kind, int pay, int units, const std::string& title, kit::MailType mailType) {
    GameManager::_Basvurulan_is = WrapAdd(keys::YapilanToplamBasvuru.Get(), 1);
    keys::YapilanAnlikBasvuru.Set(OpenApplications());
    keys::YapilanToplamBasvuru.Set(GameManager::_Basvurulan_is);

    Emailinbox::AddWaiting(kind, -1);
    activity::StartMailJob({pay, units, title, kit::MailTypeNumber(mailType)});
}

void MailPanel::Dismiss(mail::MailKind kind) {
    // A second tap must not lower the waiting number again.
    if (answered()) return;
    Emailinbox::AddWaiting(kind, -1);
    if (OnlyMailLeft()) HideInboxChrome();
    SoundManager::Click();
    // Runs before Leave, while this node still stands among its siblings: the search needs it
    // there to tell earlier from later.
    ShowNeighbour();
    Leave(0.0f);
}

void MailPanel::Close() {
    HideInboxChrome();
    SoundManager::Click();
}
