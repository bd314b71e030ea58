// The scene "BaloonReset": the next country's sky with the balloon on its way, while the
// run is wiped and what a trip keeps is written back.
#include "base/Lang.h"
#include "base/save_wipe.h"
#include "core/GameManager.h"
#include "kit/ui_kit.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "travel/BaloonResetLoad.h"
#include "travel/restore_points.h"
#include "travel/travel_rules.h"
#include "ui/backgrounds.h"
#include "ui/bottom_bar_view.h"

void BaloonResetLoad::Start() { StartRoutine(ResetNow()); }

void BaloonResetLoad::Step(float to) {
    if (progress) progress->SetValue(to);
}

ie::Routine BaloonResetLoad::ResetNow() {
    co_await ie::Wait(0.1f);
    // A copy of the save as it is, before anything changes.
    KeepRestorePoint(RestorePointKind::Trip, travel::NextCountry(GameManager::_MapPlace));
    co_await ie::Wait(0.1f);
    // Nothing kept across scenes may write into the store from here on.
    save_wipe::RemoveKeptObjects();
    Step(0.2f);
    co_await ie::Wait(0.2f);
    Step(0.35f);
    co_await ie::Wait(0.2f);
    const travel::TripKeeps kept = travel::RememberForTrip();
    Step(0.5f);
    co_await ie::Wait(0.7f);
    // The wipe and the write-back in one frame: one transaction on disk.
    save_wipe::WipeAndWriteBack([&kept] { travel::ReCharge(kept); });
    wiped_ = true;
    Step(0.7f);
    co_await ie::Wait(0.7f);
    Step(0.85f);
    co_await ie::Wait(0.3f);
    Step(1.0f);
    co_await ie::Wait(0.5f);
    ie::Engine::Current().LoadScene("Loading");
}

namespace travel {

void BuildTripScene(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    const int next = NextCountry(GameManager::_MapPlace);
    ui::BuildCountryBackdrop(root, next, 0, 0, W, H);
    auto* trip = root.CreateChild("BaloonResetLoad")->AddBehaviour<BaloonResetLoad>();

    ie::Node* balloon = ui::Icon(root, "Balloon", "balloon", (W - 240) / 2, 240, 240, 300)->node;
    balloon->AddAnimator()->state = "bounce";
    ui::Icon(root, "Cloud0", "cloud", 60, 300, 150, 150);
    ui::Icon(root, "Cloud1", "cloud", W - 220, 420, 170, 170);
    ui::Icon(root, "Luggage", "luggage", W / 2 + 60, 470, 90, 90);

    constexpr float kW = 600, kH = 330;
    ie::Node* card = ui::Panel(root, "Card", (W - kW) / 2, 700, kW, kH);
    ie::Label* title = ui::Text(*card, "Title", NavString(NavText::TitleBalloonTrip), 30, 24, kW - 60, 64, ui::text::Title);
    title->bold = true;
    title->wrap = false;
    ui::Text(*card, "Line", NavString(NavText::LineBalloonTrip), 40, 92, kW - 80, 96, ui::text::Small, ui::color::TextMuted);
    ie::Node* chip = ui::Panel(*card, "NextChip", 40, 196, kW - 80, 56, ui::color::PanelAlt, 28);
    ui::Icon(*chip, "Icon", "round-pushpin", 12, 6, 44, 44);
    ie::Label* c = ui::Text(*chip, "Text", NavString(NavText::NextStop) + ": " + ui::CountryName(next, Lang::Get().number()),
                            64, 4, kW - 160, 48, ui::text::Body, ui::color::Text, ie::Align::Left);
    c->bold = true;
    c->wrap = false;
    trip->progress = ui::Bar(*card, "Progress", 40, 276, kW - 80, 22, ui::color::Gold);
    trip->progress->maxValue = 1.0f;
}

} // namespace travel
