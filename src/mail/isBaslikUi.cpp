#include "mail/isBaslikUi.h"

#include "base/activity.h"
#include "base/stored_keys.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"

namespace {
constexpr float kPayWidth = 150.0f; ///< room the pay takes from the title while shown
constexpr float kGap = 8.0f;
} // namespace

void isBaslikUi::Start() {
    ShowTitle();
    if (_Fiyat) _Fiyat->text.clear();
    Layout();
    sawTask_ = GameManager::isAlindimi;
    StartRoutine(CheckLater());
}

void isBaslikUi::OnEnable() {
    if (!started() || !GameManager::isAlindimi) return;
    ShowTitle();
    StartRoutine(CheckLater());
}

void isBaslikUi::Update(float) {
    // A task taken while the bar stays in view shows at once, as if the bar had just appeared.
    if (GameManager::isAlindimi && !sawTask_) {
        ShowTitle();
        StartRoutine(CheckLater());
    }
    sawTask_ = GameManager::isAlindimi;
}

void isBaslikUi::ShowTitle() {
    if (baslik) baslik->text = keys::SonBaslik.Get();
}

ie::Routine isBaslikUi::CheckLater() {
    co_await ie::Wait(0.2f);
    PaymentCheck();
}

void isBaslikUi::PaymentCheck() {
    if (!GameManager::EmailAlindimi) {
        if (_Fiyat) _Fiyat->text.clear();
    } else {
        fiyatayarla = activity::CurrentJob().pay;
        if (_Fiyat) _Fiyat->text = "$" + ExtensionMethod::formatStringWithDot(fiyatayarla);
        keys::KazanilanMailParasi.Set(fiyatayarla);
    }
    Layout();
}

void isBaslikUi::Layout() {
    // The pay sits at the right end of the title's room; the title gives way while it shows.
    if (!baslik || !baslik->node) return;
    ie::Node* titleNode = baslik->node;
    if (fullWidth_ < 0) fullWidth_ = titleNode->size.x;
    const bool pay = _Fiyat && !_Fiyat->text.empty();
    titleNode->size.x = pay ? fullWidth_ - kPayWidth - kGap : fullWidth_;
    if (_Fiyat && _Fiyat->node && _Fiyat->node->parent() == titleNode)
        _Fiyat->node->SetRect(fullWidth_ - kPayWidth, 0, kPayWidth, titleNode->size.y);
}
