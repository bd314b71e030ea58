// The courses panel, drawn with the UI kit: a header, the skills strip and seven course cards.
#include "mail/training_view.h"

#include <array>
#include <string>

#include "base/Lang.h"
#include "base/local_texts.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "mail/ActiveSkillsText.h"
#include "mail/EgitimSatilAl.h"
#include "mail/GameDevEgitimButton.h"
#include "platform/engine.h"

namespace {


constexpr TextRow kTexts[] = {
    /* YourSkills */ {"Your skills", "Ваши навыки", "Yeteneklerin", "Tus habilidades"},
    /* Hint */
    {"A course raises its skill by 2 once you finish it at your desk.",
     "Курс повышает навык на 2, когда вы пройдёте его за рабочим столом.",
     "Bir ders, masanda bitirdiğinde yeteneğini 2 artırır.",
     "Un curso sube su habilidad en 2 cuando lo terminas en tu escritorio."},
};
// Checks only the number of rows; their order has to be kept by hand, as the names beside them
// show.
static_assert(std::size(kTexts) == static_cast<size_t>(TrainingText::Count), "one row per training text");

constexpr float kPanelW = 688;
constexpr float kCardW = 656, kCardH = 84, kGap = 8;
constexpr float kStripTop = 148, kStripH = 120;
// 148 + 120 + 12 = 280: the cards start 12 below the skills strip, so a taller strip pushes the
// list down.
constexpr float kCardsTop = kStripTop + kStripH + 12;
// Centred in the panel: (688 - 656) / 2 leaves 16 at each side. The height counts a gap after the
// last card too, 92 for each course.
constexpr ui::Rect kCourseList{(kPanelW - kCardW) / 2, kCardsTop, kCardW, kCourseCount * (kCardH + kGap)};

// Searches the course table for the skill's key, so a skill chip shows the same picture as its
// course card. A key that no course has gets the star.
const char* SkillIcon(const std::string& key) {
    for (const Course& c : kCourses)
        if (c.skillKey == key) return c.icon;
    return "star";
}

// One row of the course list: picture, title with the level, the gain, the price pill.
void BuildCourseCard(ie::Node& panel, const Course& course, int index) {
    ie::Node* card =
        ui::Group(panel, std::string("Course") + std::to_string(index), ui::ListRow(kCourseList, index, kCardH, kGap));
    // The button widget sits on the card node itself, so the whole row is the button and not just
    // the price pill.
    auto* b = card->SetWidget<ie::Button>(ui::color::Panel, ui::kButtonRadius);
    b->outline = ui::color::Outline;
    b->outlineWidth = 2;
    auto* button = card->AddBehaviour<GameDevEgitimButton>();
    // These two fields tell the behaviour which course its card stands for; the labels below are
    // created empty and handed to it through its pointers.
    button->SkillName = course.skillKey;
    button->Baslik = course.baslik;

    // The text column runs from x 90 to 480: it starts past the icon, which begins at 14 and is 64
    // in size, and ends 12 before the pill.
    button->Tittle = ui::Text(*card, "Tittle", "", 90, 6, 390, 40, 26, ui::color::Text, ie::Align::Left);
    button->Tittle->bold = true;
    button->Tittle->wrap = false;
    button->Skill = ui::Text(*card, "Skill", "", 90, 46, 390, 30, ui::text::Tiny + 2, ui::color::Good, ie::Align::Left);
    button->Skill->bold = true;
    button->Skill->wrap = false;
    // The pill's left edge is 656 - 14 - 150 = 492 and its top (84 - 44) / 2 = 20, which centres
    // it on the card. The radius of 22 is half its height, giving round ends.
    ie::Node* pill = ui::Group(*card, "PricePill", kCardW - 14 - 150, (kCardH - 44) / 2, 150, 44);
    button->PriceBack = pill->SetWidget<ie::Image>(ui::color::Good, 22);
    button->Price = ui::Text(*pill, "Price", "", 8, 2, 134, 40, ui::text::Body, ui::color::TextOnDark);
    button->Price->bold = true;
    ui::Icon(*card, "Icon", course.icon, ui::LeadingIcon(*card, 14, 64));
}

// Builds one chip for each entry of ActiveSkillsText::kKeys and gives the behaviour the label that
// shows the value.
void BuildSkillsStrip(ie::Node& panel) {
    ie::Node* box = ui::Panel(panel, "ActiveSkills", 16, kStripTop, kPanelW - 32, kStripH, ui::color::PanelAlt, 14);
    auto* skills = box->AddBehaviour<ActiveSkillsText>();
    ie::Label* caption = ui::Text(*box, "Caption", "", 16, 2, 400, 32, ui::text::Small, ui::color::TextMuted, ie::Align::Left);
    caption->bold = true;
    kit::BindText(caption, [] { return TrainingString(TrainingText::YourSkills); });
    // The row is 688 - 56 = 632 wide. Seven chips of 84 with 6 between them take 624, so an eighth
    // would need narrower chips.
    ui::Row chips({12, 36, kPanelW - 56, 76}, 6);
    for (int i = 0; i < static_cast<int>(ActiveSkillsText::kKeys.size()); ++i) {
        // The key serves as the chip's node name and selects its icon. The same index i picks the
        // key and the label slot, which keeps each value under its own picture.
        const std::string key = ActiveSkillsText::kKeys[static_cast<size_t>(i)]->Text();
        ie::Node* chip = ui::Panel(*box, key, chips.Next(84), ui::color::Panel, 12);
        ui::Icon(*chip, "Icon", SkillIcon(key), 23, 3, 38, 38);
        // A box as tall as its type: the value keeps one size from 0 to 999.
        ie::Label* value = ui::Text(*chip, "Value", "0", 4, 40, 76, 34, 24, ui::color::Text);
        value->bold = true;
        *skills->LabelFor(i) = value;
    }
}

} // namespace

const std::string& TrainingString(TrainingText id) {
    return LocalText<kTexts>(id);
}

// Adds the cards before the header, hint and strip, so that they take the first child positions; a
// child added ahead of them would shift their indices. The controller is created first because the
// close button's callback captures it.
EgitimSatilAl* BuildTrainingPanel(ie::Node& scene) {
    ie::Node* panel = ui::Panel(scene, "Egitimler", ui::CentreX(ui::kContentArea, kPanelW, ui::kContentArea.h));
    panel->As<ie::Image>()->raycastTarget = true; // taps on the panel stay on it
    auto* shop = panel->AddBehaviour<EgitimSatilAl>();

    // Children 0 to 6 are the course cards, in the order of the course table.
    for (int i = 0; i < kCourseCount; ++i) BuildCourseCard(*panel, kCourses[static_cast<size_t>(i)], i);

    ie::Label* title = ui::PanelHeader(*panel, "graduation-cap", kPanelW, "EgitimlerClose", [shop] { shop->Close(); }, 68);
    kit::BindText(title, [] { return Lang::Get().CoursesAndTrainingsText(); });
    ie::Label* hint = ui::Text(*panel, "Hint", "", 24, 100, kPanelW - 48, 44, ui::text::Tiny, ui::color::TextMuted);
    kit::BindText(hint, [] { return TrainingString(TrainingText::Hint); });

    BuildSkillsStrip(*panel);
    // Finds the strip by its node name, so this has to follow BuildSkillsStrip, and the name must
    // match the one given there. The result is used directly, without a check for a missing node.
    shop->_active = panel->FindChild("ActiveSkills")->GetBehaviour<ActiveSkillsText>();

    panel->SetActive(false); // the bottom bar's training button shows it
    return shop;
}
