/*
 * Turns notice numbers into toasts with a text, an icon and a sound. information stores the number
 * and raises a counter; Update, through Checker, sees that the counter differs from the last one
 * handled and lets Createinfo build the toast that Describe specifies. While busy is set the
 * difference stays, so the notice waits, but infoNum holds one number: of several notices raised
 * meanwhile, the last is shown. Update also slides the toasts to the height that fits the panels
 * now open.
 */
#include "core/infoManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/Lang.h"
#include "base/arith.h"
#include "base/stored_keys.h"
#include "core/ExtensionMethod.h"
#include "core/infoSelf.h"
#include "core/info_view.h"
#include "kit/SoundManager.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "platform/field_registry.h"

infoManager* infoManager::instance = nullptr;

void infoManager::information(int n) {
    // Notices raised while toasts are off are dropped, not stored: the counter stays put, so
    // switching them on later replays nothing.
    if (!info_on) return;
    // Checker tests the counter for a difference, not for size, so wrapping round at the end of
    // the int range does no harm.
    bugunku_info = WrapAdd(bugunku_info, 1);
    infoNum = n;
}

IE_STATE_DEFINE(infoManager, IE_INFOMANAGER_FIELDS, instance = nullptr;);

namespace {

// A whole number held by another subsystem's field ("investSystem.lastcollected"); 0 while
// that subsystem is not in the game.
int64_t FieldWhole(std::string_view name) {
    // Cuts towards zero, so 12.9 gives 12 and -12.9 gives -12. A missing field, NaN or infinity
    // gives 0, and values beyond 64 bits are held at the limit.
    double v = 0;
    if (!ie::FieldRegistry::Instance().ReadNumber(name, &v) || !std::isfinite(v)) return 0;
    return SaturateToInt64(std::trunc(v));
}

std::string Dotted(int64_t v) { return ExtensionMethod::formatStringWithDot(v); }

} // namespace

// Fills in what Createinfo needs; an empty text means no toast. Not a pure lookup: the
// InvestPayout case also resets a field.
infoManager::Toast infoManager::Describe(int n) {
    const Lang& lang = Lang::Get();
    Toast t;
    // The two helpers differ in the cash flag, which decides whether Createinfo plays the clip
    // through CashSound or RandomizeSfx.
    auto effect = [&t](Sound s, const char* icon) { t.sound = s, t.cash = false, t.icon = icon; };
    auto cash = [&t](Sound s, const char* icon) { t.sound = s, t.cash = true, t.icon = icon; };
    using kit::Notice;
    switch (static_cast<Notice>(n)) {
    case Notice::JobPaid:
        t.text = lang.Bildirim1() + " $" + ExtensionMethod::formatStringWithDot(keys::KazanilanMailParasi.Get());
        cash(Sound::Money, "money-bag");
        break;
    case Notice::MailArrived: t.text = lang.Bildirim2(); effect(Sound::Info, "incoming-envelope"); break;
    case Notice::LotteryWon:
        t.text = lang.Bildirim5() + " $$$" + ExtensionMethod::formatStringWithDot(keys::SpamParasi.Get());
        effect(Sound::Info, "party-popper");
        break;
    case Notice::SpamLoss:
        // The magnitude of the loss, in 64 bits so the lowest int has one too.
        t.text = lang.Bildirim6() + " -$" + Dotted(std::llabs(static_cast<int64_t>(keys::SpamParasi.Get())));
        effect(Sound::Warning, "money-with-wings");
        break;
    case Notice::NeedMoney: t.text = lang.Bildirim7(); effect(Sound::Warning, "warning"); break;
    case Notice::LevelUp: t.text = lang.Bildirim9(); cash(Sound::LevelUp, "glowing-star"); break;
    case Notice::TrojanDeleted: t.text = lang.Bildirim10(); effect(Sound::Info, "shield"); break;
    case Notice::GameCreated: t.text = lang.Bildirim14(); effect(Sound::Info, "video-game"); break;
    case Notice::EducationCompleted: t.text = lang.Bildirim15(); effect(Sound::Info, "graduation-cap"); break;
    case Notice::Hacked: t.text = lang.Bildirim16(); effect(Sound::Info, "skull"); break;
    case Notice::LlamaGift: t.text = lang.Bildirim17(); effect(Sound::Info, "llama"); break;
    case Notice::BitcoinCollected:
        t.text = std::to_string(FieldWhole("MiningManager.lastcollectedbtc")) + " " + lang.Bildirim18();
        effect(Sound::Info, "coin");
        break;
    case Notice::ActiveJobFirst: t.text = lang.Bildirim19(); effect(Sound::Info, "hourglass-not-done"); break;
    case Notice::CashCollected:
        t.text = "$" + Dotted(FieldWhole("investSystem.lastcollected")) + " " + lang.Bildirim20();
        cash(Sound::Money, "money-bag");
        break;
    case Notice::SpamNoEffect: t.text = lang.Bildirim21(); effect(Sound::Info, "grinning-face-with-sweat"); break;
    case Notice::InvestPayout:
        t.text = "$" + Dotted(FieldWhole("investSystem.parainfo")) + " " + lang.Bildirim20();
        // Cleared after the text has been made from it, so the order matters; describing the same
        // payout again would show $0.
        ie::FieldRegistry::Instance().Write("investSystem.parainfo", "0");
        cash(Sound::Money, "money-bag");
        break;
    default:
        // Numbers no operation raises keep their texts in the table; others show nothing.
        if (n >= 1 && n <= 22) {
            // Numbers start at 1, so 1 maps to Bildirim1 itself and 22 to the entry 21 places on.
            // This needs the Bildirim entries to stand in one unbroken run in LangId.
            t.text = lang[static_cast<LangId>(static_cast<int>(LangId::Bildirim1) + n - 1)];
            effect(Sound::Info, "information");
        }
        break;
    }
    return t;
}

void infoManager::Awake() { ie::KeepSingleInstance(this, instance); }

void infoManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the instance that was kept.
    if (instance == this) instance = nullptr;
}

void infoManager::OnSceneStart() {
    busy = false;
    infoSelf::ForgetBusy();
    // Clips are kept from scene to scene; one that could not be had is asked for again at the next
    // scene.
    if (!info_) info_ = SoundManager::Clip(ie::assets::kInfo);
    if (!money_) money_ = SoundManager::Clip(ie::assets::kMoney);
    if (!warning_) warning_ = SoundManager::Clip(ie::assets::kWarning);
    if (!levelup_) levelup_ = SoundManager::Clip(ie::assets::kLevelUp);
    // A stored 0 means toasts are on. It is read here once per scene.
    info_on = keys::infover.Get() == 0;
}

void infoManager::Update(float dt) {
    if (instance != this) return;
    ie::Engine& engine = ie::Engine::Current();
    if (watch_.NewScene(engine)) OnSceneStart();
    updating_ = true;
    // Forgets the last frame's offset, so Place works it out at most once per Update and a new
    // toast and the slide below use the same value.
    place_.reset();
    // Runs before the children are counted, so a toast made in this frame is included.
    Checker();
    // Toasts showing slide out of the way of a panel opened (or back when it closed).
    const bool showing = node()->childCount() > 0;
    const float target = showing ? Place(engine) : 0.0f;
    updating_ = false;
    if (!showing) return;
    const float step = kToastSlideSpeed * dt;
    for (const auto& c : node()->children()) {
        float& y = c->pos.y;
        // min and max stop the slide at the target: from 0 to 100 with steps of 30, y goes 30, 60,
        // 90, 100.
        y = y < target ? std::min(target, y + step) : std::max(target, y - step);
    }
}

void infoManager::Checker() {
    if (eskiinfo == bugunku_info || busy || !info_on) return;
    Createinfo();
    eskiinfo = bugunku_info;
    busy = !infoText.empty(); // a number without a toast blocks nothing
}

float infoManager::Place(ie::Engine& engine) {
    // Outside Update the stored offset may be out of date, so it is worked out afresh.
    if (!updating_) return ToastOffset(engine);
    if (!place_) place_ = ToastOffset(engine);
    return *place_;
}

ie::ClipId infoManager::ClipOf(Sound s) const {
    switch (s) {
    case Sound::Money: return money_;
    case Sound::Warning: return warning_;
    case Sound::LevelUp: return levelup_;
    case Sound::Info: break;
    }
    return info_;
}

void infoManager::Createinfo() {
    Toast t = Describe(infoNum);
    infoText = t.text;
    if (t.text.empty()) return;
    if (t.cash) SoundManager::CashSound(ClipOf(t.sound));
    else SoundManager::RandomizeSfx(ClipOf(t.sound));
    ie::Node* toast = ie::Engine::Current().Spawn(kInfoPrefab, node());
    if (!toast) return;
    DressToast(*toast, infoText, t.sound, t.icon);
    // Starts at the present offset, so a toast made while a panel is open does not slide there
    // from 0.
    toast->pos = {0, Place(ie::Engine::Current())};
    toast->scaleXY = {kToastScale, kToastScale};
    toast->AddBehaviour<infoSelf>();
}

