// The hack panel: views, music and the fight's tap area.
#include "underworld/hackUi.h"

#include <cstdio>
#include <functional>
#include <iterator>
#include <string>

#include "base/Lang.h"
#include "base/local_texts.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "core/ShortScaleString.h"
#include "core/info_view.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"

namespace {

// The hack panel's own texts, in the four languages.
enum class HackText { Title, UnderAttack, Bar, WinTitle, LoseTitle, Stolen, Close, Count };
// Rows stand in the order of HackText and columns in the order of the languages. HackWords picks a
// row by the enumerator's value, so a new text needs its enumerator and its row at the same
// position.
constexpr TextRow kHackTexts[] = {
    /* Title */ {"HACKER ATTACK!", "АТАКА ХАКЕРА!", "HACKER SALDIRISI!", "¡ATAQUE HACKER!"},
    /* UnderAttack */
    {"Your computer is under attack!", "Ваш компьютер атакуют!", "Bilgisayarın saldırı altında!",
     "¡Tu ordenador está bajo ataque!"},
    /* Bar */ {"Hack progress", "Ход взлома", "Hack ilerlemesi", "Progreso del hackeo"},
    /* WinTitle */ {"Hacker defeated!", "Хакер повержен!", "Hacker yenildi!", "¡Hacker derrotado!"},
    /* LoseTitle */ {"You got hacked!", "Вас взломали!", "Hacklendin!", "¡Te han hackeado!"},
    /* Stolen */ {"stolen from your account", "украдено со счёта", "hesabından çalındı", "robado de tu cuenta"},
    /* Close */ {"Close", "Закрыть", "Kapat", "Cerrar"},
};
// Catches a missing or extra row, but not two swapped ones: those compile and show the wrong
// words.
static_assert(std::size(kHackTexts) == static_cast<size_t>(HackText::Count), "one row per hack text");

// Gives the binder a callable instead of a finished string, which is why the labels bound below
// are created with empty text.
std::function<std::string()> HackWords(HackText id) { return LocalTextFn<kHackTexts>(id); }

using ie::Show;

constexpr ie::Color kDark{30, 22, 42, 255};
constexpr ie::Color kHackRed{236, 64, 84, 255};
constexpr ie::Color kTint{70, 0, 24, 80};

using ui::Animated;

// Restyles the outline of the panel's Image without a null check, so it relies on ui::Panel having
// put one on the node.
ie::Node* DarkPanel(ie::Node& parent, const std::string& name, float x, float y, float w, float h) {
    ie::Node* p = ui::Panel(parent, name, x, y, w, h, kDark);
    auto* img = p->As<ie::Image>();
    img->outline = kHackRed;
    img->outlineWidth = 3;
    return p;
}

} // namespace

// The three flags mark work done once per attack. They must drop here, or a second attack would
// start no hack music and show no result view.
void hackUi::OnEnable() {
    check = false;
    check2 = false;
    winShown = false;
    Show(baslangicpaketi, true);
    Show(top, true);
    Show(hacklangs, false);
    Show(win, false);
    Show(lose, false);
    Show(ekranadokun, true);
    StartRoutine(hacktimes());
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kHackAlarm));
    SoundManager::BackgroundMusic({SoundManager::Clip(_alarm)});
    SoundManager::SetMusicVolume(kAttackVolume);
    const Lang& lang = Lang::Get();
    if (_losemoneyaltyazi) _losemoneyaltyazi->text = lang.BesFasterNext();
    if (_winmoneyaltyazi) _winmoneyaltyazi->text = lang.ParaKurtardin();
    if (_clickforfight) _clickforfight->text = lang.BiriParaniCaliyor();
    // No percentage of the bar equals -1, so the next Update writes the label even if the bar has
    // not moved since the last attack.
    shownPercent_ = -1;
}

// Gives the warning 2 seconds, then goes to the fight if checkvalue is already up. After 7 more
// seconds, 9 in total, it calls ShowFight regardless. When the first call has already shown the
// fight, the second changes nothing, because the same views are set again and check keeps the
// music from restarting.
ie::Routine hackUi::hacktimes() {
    co_await ie::Wait(2.0f);
    if (GameManager::checkvalue) ShowFight();
    co_await ie::Wait(7.0f);
    ShowFight();
}

void hackUi::ShowFight() {
    // A fight already decided keeps its result on screen and the office music.
    if (!GameManager::Hacked) return;
    Show(baslangicpaketi, false);
    Show(hacklangs, true);
    Show(ekranadokun, true);
    // Update can start the same music, and whichever comes first sets check. Without the flag the
    // track would be requested again when the views change.
    if (!check) {
        SoundManager::BackgroundMusic({SoundManager::Clip(_hacksound)});
        check = true;
    }
}

// Theme 1 picks the Halloween song, 2 the Christmas one, and any other value falls back to
// _sahnesound. The volume is left alone, so both callers set it themselves right after.
void hackUi::ThemeMusic() {
    const int theme = keys::GameTheme.Get();
    const std::string& song = theme == 1 ? HalloweenMusic : theme == 2 ? CrismasMusic : _sahnesound;
    SoundManager::BackgroundMusic({SoundManager::Clip(song)});
}

// Polls GameManager's flags each frame instead of being told of a result. Hacked with checkvalue
// means the fight is running. Once Hacked drops, paracalindi decides between the lose view and the
// win view, and check2 and winShown make each result appear once per opening.
void hackUi::Update(float) {
    using GM = GameManager;
    if (GM::paracalindi && !GM::Hacked && !check2) {
        check2 = true;
        Show(baslangicpaketi, false);
        Show(hacklangs, false);
        Show(lose, true);
        Show(top, false);
        Show(ekranadokun, false);
        SoundManager::RandomizeSfx(SoundManager::Clip(_lose));
        ThemeMusic();
        SoundManager::SetMusicVolume(kOfficeVolume);
        // After the halving what is left equals what was taken.
        if (kaybedilenpara) kaybedilenpara->text = "-$" + ShortScaleString::parseDouble(GM::_Para, 3, 1000000);
    }
    // Once: the view stays until closed, and its sound and the music start a single time.
    if (!GM::paracalindi && !GM::Hacked && !GM::checkvalue && !winShown) {
        winShown = true;
        Show(ekranadokun, false);
        Show(baslangicpaketi, false);
        Show(hacklangs, false);
        Show(win, true);
        Show(top, false);
        ThemeMusic();
        SoundManager::SetMusicVolume(kOfficeVolume);
        SoundManager::RandomizeSfx(SoundManager::Clip(_win));
    }
    // Can run while the warning is still on screen: the hack music then replaces the alarm early,
    // and ShowFight later switches only the views.
    if (GM::Hacked && GM::checkvalue && !check) {
        check = true;
        SoundManager::BackgroundMusic({SoundManager::Clip(_hacksound)});
    }
    if (bar && barLabel) {
        // Adding 0.5 before the cast rounds to the nearest whole number: a share of 0.625 gives
        // 62.5, then 63.0, and shows 63%.
        const int percent = static_cast<int>(bar->Normalized() * 100.0f + 0.5f);
        // Formats and assigns the text only when the whole number changes, not on each frame.
        if (percent != shownPercent_) {
            shownPercent_ = percent;
            char text[16];
            std::snprintf(text, sizeof text, "%d%%", percent);
            barLabel->text = text;
        }
    }
}

// Switches off the whole page, not just the result view. The next activation goes through
// OnEnable, which restores the start view.
void hackUi::Close() { node()->SetActive(false); }

// Builds the views as siblings on one page and stores their nodes in hackUi, which then only
// switches them on and off. Positions are relative to the page, whose origin is the top of the
// content region.
ie::Node* BuildHackPanel(ie::Node& parent) {
    const float h = ui::kContentBottom - ui::kContentTop;
    ie::Node* page = ui::Group(parent, "HackPage", 0, ui::kContentTop, ie::kCanvasWidth, h);
    kit::TextBinder* texts = &kit::Binder(*page);
    auto* hu = page->AddBehaviour<hackUi>();

    // The whole panel takes the fight's taps.
    ie::Button* area = ui::Group(*page, "HackTapArea", 0, 0, ie::kCanvasWidth, h)->SetWidget<ie::Button>(kTint);
    // Looks up the controller at the moment of the tap, so the panel can be built before one
    // exists; without one the tap does nothing.
    area->onClick = [] {
        if (GameManager::current) GameManager::current->TouchScreen();
    };
    hu->tapArea = area->node;

    // The hack bar's strip.
    ie::Node* top = DarkPanel(*page, "top", 16, 8, 688, 150);
    ui::Icon(*top, "Skull", "skull", 18, 36, 78, 78);
    ie::Label* title = ui::Text(*top, "Title", "", 108, 10, 430, 50, ui::text::Heading, kHackRed, ie::Align::Left);
    title->bold = true;
    // Kept to one line, since the title's box ends at 538 and the percentage starts at 540.
    title->wrap = false;
    texts->Bind(title, HackWords(HackText::Title));
    hu->barLabel = ui::Text(*top, "Percent", "", 540, 10, 130, 50, ui::text::Heading, ui::color::TextOnDark, ie::Align::Right);
    hu->barLabel->bold = true;
    hu->bar = ui::Bar(*top, "HackSlider", 108, 68, 562, 40, kHackRed, ie::Color{72, 62, 90, 255});
    // A full bar is 200 units, while the label shows the share: counted from zero, 50 units read
    // as 25%.
    hu->bar->maxValue = 200.0f;
    ie::Label* caption = ui::Text(*top, "Caption", "", 108, 112, 562, 30, ui::text::Tiny, ie::Color{200, 190, 215, 255},
                                  ie::Align::Left);
    texts->Bind(caption, HackWords(HackText::Bar));
    hu->top = top;

    // Start view: the warning.
    ie::Node* start = DarkPanel(*page, "baslangicpaketi", 60, 196, 600, 360);
    // Each figure moves in short fits (whole cycles of its clip), then rests: the panel looks
    // alive, and an attack costs little more to draw than the calm office.
    ui::InBursts(Animated(ui::Icon(*start, "Laptop", "laptop", 200, 26, 200, 200)->node, "shake", 0.4f), 0.5f, 1.5f);
    ui::InBursts(Animated(ui::Icon(*start, "Warning", "warning", 330, 20, 96, 96)->node, "pulse", 2.0f), 1.0f, 1.0f);
    ie::Label* alert = ui::Text(*start, "Text", "", 30, 240, 540, 90, ui::text::Heading, ui::color::TextOnDark);
    alert->bold = true;
    texts->Bind(alert, HackWords(HackText::UnderAttack));
    hu->baslangicpaketi = start;

    // Fight view: the hacker at work.
    ie::Node* fight = ui::Group(*page, "hacklangs", 60, 190, 600, 400);
    // The hacker laughs in fits and the bugs hop now and then.
    ie::Node* hacker = ui::Icon(*fight, "Hacker", "person-supervillain", 160, 0, 280, 280)->node;
    ui::InBursts(Animated(hacker, "shake", 0.5f), 0.6f, 1.2f);
    ui::Icon(*fight, "Laptop", "laptop", 205, 200, 190, 190);
    // Burst length goes with speed: 1.3 × 1.28 and 1.7 × 0.98 both come to about 1.66, the same
    // stretch of the bounce clip. Change one without the other and the bug stops mid-hop. The
    // different rests keep the two bugs out of step.
    ui::InBursts(Animated(ui::Icon(*fight, "Bug1", "bug", 40, 60, 90, 90)->node, "bounce", 1.3f), 1.28f, 0.9f);
    ui::InBursts(Animated(ui::Icon(*fight, "Bug2", "bug", 470, 120, 90, 90)->node, "bounce", 1.7f), 0.98f, 1.3f);
    ui::InBursts(Animated(ui::Icon(*fight, "Zap", "high-voltage", 450, 10, 70, 70)->node, "pulse", 3.0f), 0.67f, 1.2f);
    hu->hacklangs = fight;

    // The prompt.
    ie::Node* prompt = DarkPanel(*page, "ekranadokun", 36, 600, 648, 290);
    ui::InBursts(Animated(ui::Icon(*prompt, "Hand", "backhand-index-pointing-up", 270, 14, 108, 108)->node, "bounce", 1.6f),
                 1.04f, 1.0f);
    // Not bound like the titles: OnEnable fills this label, and the two result subtitles, from
    // Lang at each opening.
    hu->_clickforfight = ui::Text(*prompt, "Text", "", 26, 124, 596, 150, ui::text::Body, ui::color::TextOnDark);
    hu->ekranadokun = prompt;

    // Result views, each closed with its button, below the toast that announces the result.
    const float resultTop = kToastTop + kToastHeight * kToastScale + 14 - ui::kContentTop;
    ie::Node* winView = ui::Panel(*page, "win", 60, resultTop, 600, 540);
    ui::Icon(*winView, "Shield", "shield", 210, 30, 180, 180);
    Animated(ui::Icon(*winView, "Stars", "sparkles", 380, 30, 80, 80)->node, "pulse", 1.5f);
    ie::Label* winTitle = ui::Text(*winView, "Title", "", 30, 226, 540, 64, ui::text::Title, ui::color::Good);
    winTitle->bold = true;
    texts->Bind(winTitle, HackWords(HackText::WinTitle));
    hu->_winmoneyaltyazi = ui::Text(*winView, "Text", "", 30, 296, 540, 110, ui::text::Body, ui::color::TextMuted);
    ie::Button* closeWin = ui::TextButton(*winView, "Close", "", 175, 430, 250, 80, [hu] { hu->Close(); });
    texts->Bind(ui::ButtonLabel(*closeWin->node), HackWords(HackText::Close));
    hu->win = winView;

    ie::Node* loseView = ui::Panel(*page, "lose", 60, resultTop, 600, 580);
    Animated(ui::Icon(*loseView, "Money", "money-with-wings", 225, 20, 150, 150)->node, "bounce", 0.8f);
    ie::Label* loseTitle = ui::Text(*loseView, "Title", "", 30, 176, 540, 62, ui::text::Title, ui::color::Bad);
    loseTitle->bold = true;
    texts->Bind(loseTitle, HackWords(HackText::LoseTitle));
    // Stays empty until Update notices a loss and writes the amount.
    hu->kaybedilenpara = ui::Text(*loseView, "Lost", "", 30, 240, 540, 76, 56, ui::color::Bad);
    hu->kaybedilenpara->bold = true;
    ie::Label* stolen = ui::Text(*loseView, "Stolen", "", 30, 314, 540, 38, ui::text::Small, ui::color::TextMuted);
    texts->Bind(stolen, HackWords(HackText::Stolen));
    hu->_losemoneyaltyazi = ui::Text(*loseView, "Text", "", 30, 358, 540, 76, ui::text::Body, ui::color::Text);
    ie::Button* closeLose = ui::TextButton(*loseView, "Close", "", 175, 470, 250, 80, [hu] { hu->Close(); });
    texts->Bind(ui::ButtonLabel(*closeLose->node), HackWords(HackText::Close));
    hu->lose = loseView;

    // Leaves the start view and the prompt on, the same state OnEnable sets. The page itself goes
    // off last and stays hidden until it is activated.
    fight->SetActive(false);
    winView->SetActive(false);
    loseView->SetActive(false);
    page->SetActive(false);
    return page;
}
