// The full restart: the confirmation in the office, then the scene "StartOver".
#include <array>

#include "base/Lang.h"
#include "base/local_texts.h"
#include "base/save_wipe.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "travel/ResetGame.h"
#include "travel/restore_points.h"
#include "travel/travel_rules.h"
#include "ui/bottom_bar_view.h"

namespace {

enum class RestartText { Keeps, Yes, No, Count };
// Rows stand in the order of RestartText and columns in the order of the language numbers, because
// Words looks a text up by those two numbers. The assert below catches a missing row but not two
// swapped ones: with rows 1 and 2 exchanged, the deleting button would read "Keep playing".
constexpr TextRow kTexts[] = {
    {"Your BTC, your characters and your theme stay; everything else starts again from the first day.",
     "BTC, персонажи и тема останутся; всё остальное начнётся заново с первого дня.",
     "BTC'lerin, karakterlerin ve teman kalır; geri kalan her şey ilk günden yeniden başlar.",
     "Tus BTC, tus personajes y tu tema se quedan; todo lo demás empieza de nuevo desde el primer día."},
    {"Delete all", "Удалить всё", "Hepsini sil", "Borrar todo"},
    {"Keep playing", "Продолжить", "Oynamaya devam", "Seguir jugando"},
};
static_assert(std::size(kTexts) == static_cast<size_t>(RestartText::Count), "one row per restart text");

// Hands back a function instead of a finished string. The language number is read inside it, at
// each call, so a label bound to it can follow a change of language.
std::function<std::string()> Words(RestartText id) {
    return [id] { return LocalText<kTexts>(static_cast<size_t>(id), Lang::Get().number()); };
}

} // namespace

// Runs from OnEnable, so switching the layer on is enough to open the question. The text is set
// here and not when the panel is built, which gives it the language in use at that moment.
void ResetGame::AreYouSure() {
    BackgroundAktif::Aktif = true;
    if (_areusure) _areusure->text = Lang::Get()[LangId::ResetALL];
}

void ResetGame::No() {
    // Once Startover runs, the restart can no longer be called off; without this check the panel
    // would close and the dimming end while the wipe still went ahead.
    if (resetting_) return;
    SoundManager::Click();
    node()->SetActive(false);
    BackgroundAktif::Aktif = false;
}

void ResetGame::ResetGameBut() {
    if (resetting_) return;
    // Set before the routine starts and not cleared again, since the routine ends by leaving the
    // scene. A second tap would otherwise run Startover twice, with a second restore point and a
    // second wipe.
    resetting_ = true;
    SoundManager::Click();
    StartRoutine(Startover());
}

void ResetGame::isinla() { ie::Engine::Current().LoadScene("StartOver"); }

// The order carries the safety of the data: copy the save, remove the kept objects, read what
// survives, wipe and write back, then change scene. The waits add up to 0.1 + 0.2 + 0.1 + 0.2 +
// 1.0 = 1.6 seconds.
ie::Routine ResetGame::Startover() {
    KeepRestorePoint(RestorePointKind::Restart, 0); // a copy of the save as it is
    save_wipe::RemoveKeptObjects(); // the top bar and the other kept objects first
    co_await ie::Wait(0.1f);
    // Read after the kept objects had a moment to go, so their last writes are included, and
    // before the wipe, which would leave nothing to read.
    const travel::RestartKeeps kept = travel::RememberForRestart();
    co_await ie::Wait(0.2f);
    // One frame, one transaction: the wipe (the guides start again at step 0) and the write-back.
    save_wipe::WipeAndWriteBack([&kept] { travel::WriteBack(kept); });
    co_await ie::Wait(0.1f);
    co_await ie::Wait(0.2f);
    co_await ie::Wait(1.0f);
    isinla();
}

void StartOver::Start() { StartRoutine(Load()); }

void StartOver::isinla() { ie::Engine::Current().LoadScene("Loading"); }

// Repeats the wipe of Startover from a scene of its own, reading the survivors from what the first
// stage wrote back. The bar goes 0.2, 0.4, 0.6 in the loop, then 0.8 after the wipe and 1.0 at the
// end, in about 2.8 seconds.
ie::Routine StartOver::Load() {
    co_await ie::Wait(0.4f);
    const travel::RestartKeeps kept = travel::RememberForRestart();
    // Whatever the first stage's leavers still wrote goes with this second wipe.
    for (int batch = 0; batch < 3; ++batch) {
        if (progress) progress->SetValue(0.2f * static_cast<float>(batch + 1));
        co_await ie::Wait(0.4f);
    }
    save_wipe::WipeAndWriteBack([&kept] { travel::WriteBack(kept); });
    if (progress) progress->SetValue(0.8f);
    co_await ie::Wait(0.6f);
    if (progress) progress->SetValue(1.0f);
    co_await ie::Wait(0.6f);
    isinla();
}

namespace travel {

void BuildResetConfirm(ie::Node& scene) {
    constexpr float kW = 580, kH = 560;
    ie::Node* card = ui::Modal(scene, "areusure", kW, kH);
    // The layer around the card carries the behaviour, so No() hides the card and its surroundings
    // together through node().
    ie::Node* layer = card->parent();
    auto* reset = layer->AddBehaviour<ResetGame>();
    reset->areusure = layer;
    ui::Icon(*card, "Icon", "warning", (kW - 110) / 2, 24, 110, 110);
    reset->_areusure = ui::Text(*card, "_areusure", "", 30, 144, kW - 60, 120, ui::text::Heading, ui::color::Text);
    reset->_areusure->bold = true;
    kit::BindText(ui::Text(*card, "Keeps", "", 40, 270, kW - 80, 120, ui::text::Small, ui::color::TextMuted),
                  Words(RestartText::Keeps));
    // The two buttons share the card's 580: this one spans 30 to 280, the other 300 to 550, which
    // leaves 20 between them and 30 at each side.
    ie::Button* yes = ui::TextButton(*card, "Yes", "", 30, kH - 110, 250, 80, [reset] { reset->ResetGameBut(); },
                                     ui::color::Bad);
    kit::BindText(ui::ButtonLabel(*yes->node), Words(RestartText::Yes));
    ie::Button* no = ui::TextButton(*card, "No", "", kW - 280, kH - 110, 250, 80, [reset] { reset->No(); });
    kit::BindText(ui::ButtonLabel(*no->node), Words(RestartText::No));
    no->node->tag = "close"; // Escape keeps the game, never deletes it
    layer->SetActive(false);
}

void BuildStartOverScene(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ie::Node* back = ui::Group(root, "Background", 0, 0, W, H);
    constexpr int kBands = 12;
    for (int i = 0; i < kBands; ++i) {
        // Divided by kBands - 1 so that the last band reaches the full end colour: band 0 is (40,
        // 70, 140), band 11 is (255, 196, 140).
        const float t = static_cast<float>(i) / (kBands - 1);
        auto mix = [t](float a, float b) { return static_cast<unsigned char>(a + (b - a) * t); };
        // One unit taller than its share, so neighbouring bands overlap and rounding leaves no
        // seam between them.
        ui::Group(*back, "Band" + std::to_string(i), 0, H * static_cast<float>(i) / kBands, W, H / kBands + 1)
            ->SetWidget<ie::Image>(ie::Color{mix(40, 255), mix(70, 196), mix(140, 140), 255});
    }
    ie::Node* sun = ui::Icon(root, "Sunrise", "sunrise", (W - 300) / 2, 300, 300, 300)->node;
    sun->AddAnimator()->state = "pulse";
    ui::Icon(root, "Sparkles", "sparkles", W - 220, 280, 110, 110);
    auto* controller = root.CreateChild("StartOver")->AddBehaviour<StartOver>();
    constexpr float kW = 600, kH = 270;
    ie::Node* card = ui::Panel(root, "Card", (W - kW) / 2, 700, kW, kH);
    ie::Label* title = ui::Text(*card, "Title", Lang::Get()[LangId::ResetGameText], 30, 24, kW - 60, 64, ui::text::Title);
    title->bold = true;
    title->wrap = false;
    ui::Text(*card, "Line", NavString(NavText::LineStartOver), 40, 96, kW - 80, 90, ui::text::Body, ui::color::TextMuted);
    controller->progress = ui::Bar(*card, "Progress", 40, 210, kW - 80, 22, ui::color::Gold);
}

} // namespace travel
