// The rewarded videos' parts: the kept manager "RewardAdsManager", and on the kept top bar
// the reward button, the offer's panel with the five rewards' pictures and the bonus badge
// with its countdown.
#include <string>

#include "base/Lang.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "rewards/RewardAdsManager.h"
#include "rewards/RewardBonusesBar.h"
#include "rewards/rewards.h"
#include "rewards/rewards_texts.h"

namespace rewards {

namespace {

constexpr ie::Color kNight{30, 34, 64, 240};

// Binds a function instead of a string, so the label can follow a change of language. The labels
// passed here are therefore created with empty text.
ie::Label* Bound(ie::Label* l, RewardText id) {
    return kit::BindText(l, RewardWordsFn(id));
}

// One reward as the offer shows it: the node's name, an icon on a coloured disc, an optional
// multiplier and the line of words below.
struct Picture {
    const char* name;
    const char* icon;
    const char* badge; ///< the multiplier, empty for none
    RewardText text;
    ie::Color disc;
};

// In the order of the reward numbers.
constexpr Picture kPictures[5] = {
    {"_odulBtc", "coin", "", RewardText::RewardBtc, {255, 236, 196, 255}},
    {"_odulDoubleclick", "backhand-index-pointing-up", "x8", RewardText::RewardTaps, {222, 236, 255, 255}},
    {"_odulServet2x", "money-bag", "x2", RewardText::RewardDouble, {222, 245, 230, 255}},
    {"_odulinvest30x", "cityscape", "x30", RewardText::RewardInvest, {236, 230, 255, 255}},
    {"_odulFreelancer40x", "busts-in-silhouette", "x40", RewardText::RewardFreelancer, {255, 230, 236, 255}},
};

// A multiplier in a red disc over a picture's corner.
void Badge(ie::Node& parent, const char* text, float x, float y, float size, float font) {
    // The coin picture has an empty multiplier and gets no badge node at all.
    if (!text[0]) return;
    ie::Node* b = ui::Group(parent, "Times", x, y, size, size);
    // A corner radius of half the size turns the square into a circle: 84 gives 42.
    auto* disc = b->SetWidget<ie::Image>(ui::color::Bad, size / 2);
    disc->outline = {255, 255, 255, 255};
    disc->outlineWidth = 3;
    ie::Label* l = ui::Text(*b, "Text", text, 0, 0, size, size, font, ui::color::TextOnDark);
    l->bold = true;
    l->wrap = false;
}

// Builds the top button and the offer's panel, and stores in bonuses the nodes it has to reach
// later. Everything is built once and then only shown or hidden, so both parts start inactive.
void BuildOffer(ie::Node& bar, RewardBonusesBar& bonuses) {
    // The button sits in the display's bonus slot, too small for its words: the pulsing
    // picture says it, the panel it opens gives the title.
    ie::Button* button = ui::TextButton(bar, "_RewardTopButon", "", ui::kHudBonusX, ui::kHudBonusY, ui::kHudBonusW,
                                        ui::kHudBonusH, [] {
        // The manager is looked up at each tap instead of being captured here, and a tap does
        // nothing while there is none.
        if (RewardAdsManager* m = RewardAdsManager::instance) m->OdulButonClick();
    },
                                        ui::color::Gold, ui::text::Tiny);
    button->cornerRadius = 22;
    button->outline = {255, 255, 255, 255};
    button->outlineWidth = 3;
    // The button was made with empty text, so its label is switched off and the icon alone fills
    // it.
    ui::ButtonLabel(*button->node)->node->SetActive(false);
    ui::Icon(*button->node, "Icon", "clapper-board", (ui::kHudBonusW - 56) / 2, (ui::kHudBonusH - 56) / 2, 56, 56);
    button->node->AddAnimator()->state = "pulse";
    bonuses._RewardTopButon = button->node;

    ie::Node* card = ui::Modal(bar, "RewardPanel", 600, 720);
    // Modal returns the inner card. Its parent is the node to show and hide, so that the whole
    // modal goes and not just the card.
    bonuses._RewardObj = card->parent();
    ie::Label* title = Bound(ui::Text(*card, "Title", "", 30, 24, 540, 60, ui::text::Title, ui::color::Text), RewardText::OfferTitle);
    title->bold = true;
    // The five pictures lie on the same spot of the card, so they are meant to be seen one at a
    // time.
    for (int i = 0; i < 5; ++i) {
        const Picture& p = kPictures[i];
        ie::Node* pic = ui::Group(*card, p.name, 0, 100, 600, 380);
        ui::Group(*pic, "Disc", 160, 0, 280, 280)->SetWidget<ie::Image>(p.disc, 140);
        ie::Node* icon = ui::Icon(*pic, "Icon", p.icon, 200, 40, 200, 200)->node;
        icon->AddAnimator()->state = "pulse";
        Badge(*pic, p.badge, 380, 10, 84, ui::text::Heading);
        ie::Label* l = Bound(ui::Text(*pic, "Text", "", 30, 296, 540, 70, ui::text::Heading, ui::color::Text), p.text);
        l->bold = true;
        // The index is the reward number, which is why the order of kPictures matters: 2 is the
        // doubled money.
        bonuses.pictures[i] = pic;
    }
    ie::Button* watch = ui::TextButton(*card, "_rewardget", "", 90, 500, 420, 90, [] {
        if (RewardAdsManager* m = RewardAdsManager::instance) m->RewardShow();
    },
                                       ui::color::Good, ui::text::Heading);
    Bound(ui::ButtonLabel(*watch->node), RewardText::Watch)->bold = true;
    // A second label over the same area as the button's own. Ready and waiting are shown by
    // switching between the two, not by changing a text.
    Bound(ui::Text(*watch->node, "Waiting", "", 0, 0, 420, 90, ui::text::Body, ui::color::TextOnDark), RewardText::Loading);
    // Child 1 is the "Waiting" label, added after the button's own label. Another child put in
    // before it would shift this index.
    watch->node->child(1)->SetActive(false);
    bonuses._rewardget = watch;
    ie::Button* later = ui::TextButton(*card, "_maybelater", "", 150, 610, 300, 70, [] {
        SoundManager::Click();
        if (RewardAdsManager* m = RewardAdsManager::instance) m->MaybeLater();
    }, ui::color::PanelAlt, ui::text::Body);
    ie::Label* laterText = Bound(ui::ButtonLabel(*later->node), RewardText::MaybeLater);
    laterText->color = ui::color::TextMuted;
    later->node->tag = "close"; // Escape declines the offer
    bonuses._maybelater = later->node;
    // Hidden last, once all the parts are in place.
    bonuses._RewardObj->SetActive(false);
    button->node->SetActive(false);
}

// Shares its slot, position and size, with the reward button. It holds one badge for each timed
// bonus and a single countdown below them.
void BuildBonusBadge(ie::Node& bar, RewardBonusesBar& bonuses) {
    // In the display's bonus slot: the bonus's picture and multiplier over the time left.
    ie::Node* pill = ui::Panel(bar, "_bonustimer", ui::kHudBonusX, ui::kHudBonusY, ui::kHudBonusW, ui::kHudBonusH, kNight, 22);
    pill->As<ie::Image>()->outline = ui::color::Gold;
    pill->As<ie::Image>()->outlineWidth = 3;
    // Children 0, 1, 2: the tap, freelancer and investment badges.
    const char* icons[3] = {"backhand-index-pointing-up", "busts-in-silhouette", "cityscape"};
    // Matched to icons by index, so the two arrays must keep the same order: 1 is the freelancers
    // with x40.
    const char* times[3] = {"x8", "x40", "x30"};
    for (int i = 0; i < 3; ++i) {
        ie::Node* badge = ui::Group(*pill, std::string("Badge") + std::to_string(i), 4, 4, ui::kHudBonusW - 8, 38);
        ui::Icon(*badge, "Icon", icons[i], 0, 2, 34, 34);
        // The badge is kHudBonusW - 8 wide and the text starts 34 in, behind the icon, which
        // leaves kHudBonusW - 42.
        ie::Label* t = ui::Text(*badge, "Times", times[i], 34, 4, ui::kHudBonusW - 42, 30, ui::text::Tiny, ui::color::Gold);
        t->bold = true;
        t->wrap = false;
        badge->SetActive(false);
    }
    bonuses._timer = ui::Text(*pill, "_timer", "", 4, 42, ui::kHudBonusW - 8, 30, ui::text::Small, ui::color::TextOnDark);
    bonuses._timer->bold = true;
    bonuses._timer->wrap = false;
    // The pill and its three badges start hidden separately, so showing a bonus takes both the
    // pill and the right badge.
    pill->SetActive(false);
    bonuses._bonustimer = pill;
}

} // namespace

// Can run again for each new office: the parts are added only to a bar that has no "RewardBar"
// child.
void BuildVideoRewards(ie::Node& root) {
    // Comes before the early return below, so it is called even when the bar already has its
    // parts.
    RewardAdsManager::Create(root);
    ie::Node* top = root.FindChild("TopCanvasStatic");
    // The kept bar need not be under this root, so the engine is asked for it as well.
    if (!top) top = ie::Engine::Current().FindAny("TopCanvasStatic");
    if (!top || top->FindChild("RewardBar")) return; // the kept bar has its parts already
    // The group's name is the mark that the check above looks for; renaming it in one place alone
    // would add the parts twice.
    ie::Node* bar = ui::Group(*top, "RewardBar", 0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    auto* bonuses = bar->AddBehaviour<RewardBonusesBar>();
    BuildBonusBadge(*bar, *bonuses);
    BuildOffer(*bar, *bonuses);
}

// Copies the words as they are now, so a card already handed out keeps its language when the
// setting changes.
VideoCardTexts VideoCardWords() {
    VideoCardTexts t;
    t.title = RewardWords(RewardText::CardTitle);
    t.lines[0] = RewardWords(RewardText::CardLine1);
    t.lines[1] = RewardWords(RewardText::CardLine2);
    t.lines[2] = RewardWords(RewardText::CardLine3);
    t.hint = RewardWords(RewardText::CardKeep);
    t.close = RewardWords(RewardText::CardSkip);
    return t;
}

} // namespace rewards
