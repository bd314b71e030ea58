// The hire screen: a header, the list of freelancer groups (three slots each, every group
// after the first behind a two-hour lock) and the way back to the office.
#include "freelancers/freelancers.h"

#include <string>
#include <vector>

#include "base/Lang.h"
#include "core/GameManager.h"
#include "core/ShortScaleString.h"
#include "freelancers/FreelancerSatinAl.h"
#include "freelancers/AutoClickersSahne.h"
#include "freelancers/Freelancers3luSets.h"
#include "freelancers/LockedAreaFreelancer.h"
#include "freelancers/freelancer_content.h"
#include "freelancers/freelancer_texts.h"
#include "freelancers/investKazancTek.h"
#include "kit/SoundManager.h"
#include "kit/level_card_view.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/bottom_bar_view.h"

namespace freelancers {

namespace {

constexpr float kListX = 10, kListY = 300, kListW = 700, kListBottom = 1170;
// Three cards and two gaps take 3 * 110 + 2 * 12 = 354 of the 362 units of a group. Larger cards,
// or more slots per group, need a larger Freelancers3luSets::kGroupHeight as well, or groups would
// overlap.
constexpr float kCardW = 680, kCardH = 110, kCardGap = 12;
constexpr ui::TwoLines kButtonLines{6, 34, 40}; // caption and amount in the two-line buttons

// Passes a lookup instead of a finished string, so the binder can ask again and get the words in
// the language chosen by then.
ie::Label* Bound(ie::Label* l, Text id) {
    return kit::BindText(l, [id] { return Say(id); });
}

// Builds one slot's card and hands its widgets to the behaviour through its public fields.
// UpgradeArea and HireArea share the same card, one for each state of the slot, and the Locked
// cover is added after them because it has to lie over both.
FreelancerSatinAl* BuildSlot(ie::Node& group, int n, float y) {
    // Slots count from 1 and rows from 0, so n must lie between 1 and the number of rows;
    // BuildScene checks the upper end before calling.
    const SlotConfig& cfg = Content().slots[static_cast<size_t>(n - 1)];
    ui::Card card = ui::MakeCard(group, "Freelancer" + std::to_string(n), {10, y, kCardW, kCardH}, ui::color::Panel,
                                 ui::kRadius, 10);
    auto* slot = card.node->AddBehaviour<FreelancerSatinAl>();
    slot->sirasi = n;
    slot->satisfiyati = cfg.hirePrice;
    slot->upgradefiyati = cfg.upgradeBase;
    slot->ilkkazandirdigipara = cfg.firstEarning;
    slot->SetKazancTimer = cfg.cycleSeconds;
    slot->BuildaWhat = cfg.name;
    // With groups of 3 this is true for slots 3, 6, 9 and 12. Slot 15 ends a group too, but no
    // group follows it.
    slot->sonrakiniac = Content().RevealsNext(n);

    ie::Node* face = ui::Group(*card.node, "Face", 10, 10, 90, 90);
    face->SetWidget<ie::Image>(ui::color::PanelAlt, 45);
    // The looks are stacked at the same spot because they are alternatives; their index in sinif,
    // 0 to 4, matches the range LookAt returns.
    for (size_t i = 0; i < cfg.looks.size(); ++i)
        slot->sinif[i] = ui::Icon(*face, "sinif" + std::to_string(i + 1), cfg.looks[i], 8, 8, 74, 74)->node;

    // Hired: level, earning per cycle, the cycle and milestone bars, the upgrade button.
    ie::Node* up = ui::Group(*card.node, "UpgradeArea", 0, 0, kCardW, kCardH);
    slot->_upgradearea = up;
    kit::BuildUpgradeParts(*slot, *up, {{112, 42, 70, 30}, {178, 40, 60, 32}, {238, 40, 130, 32}, {462, 12, 208, 86}, kButtonLines});
    slot->_second = ui::Text(*up, "Cycle", "", 368, 40, 80, 32, ui::text::Small, ui::color::TextMuted, ie::Align::Left);
    slot->_cashaktifSlider = ui::Bar(*up, "CycleBar", 112, 76, 336, 14, ui::color::Good);
    slot->_milstoneSlider = ui::Bar(*up, "MilestoneBar", 112, 94, 336, 7, ui::color::Gold);

    // Not hired: what the freelancer earns, and the hire button with its price.
    ie::Node* hire = ui::Panel(*card.node, "HireArea", 104, 4, kCardW - 108, kCardH - 8, ui::color::Panel, 12);
    hire->As<ie::Image>()->outlineWidth = 0;
    slot->_satinalarea = hire;
    ui::Text(*hire, "Offer", MoneyText(cfg.firstEarning),
             8, 38, 200, 34, ui::text::Body, ui::color::Money, ie::Align::Left)
        ->bold = true;
    // Capturing cfg copies the whole row, so the binding doesn't hang on a reference into the
    // Config. The cast drops fractions: a cycle of 2.5 seconds reads as 2.
    kit::BindText(ui::Text(*hire, "OfferUnit", "", 8, 70, 300, 26, ui::text::Tiny, ui::color::TextMuted, ie::Align::Left),
                  [cfg] { return Say(Text::EarnsPerCycle) + ", " + std::to_string(static_cast<int>(cfg.cycleSeconds)) +
                                 SecondsUnit(); });
    ie::Label* hireCaption = nullptr;
    // The button yields two labels: the price goes straight into the slot's field, while the
    // caption comes back in hireCaption and can be bound only after this call. The raw slot
    // pointer in the handler is sound as long as the button goes away with the card that holds
    // them both.
    slot->_satinalbutton = ui::TwoLineButton(*hire, "HireButton", {358, 8, 208, 86}, ui::color::Good, kButtonLines, &hireCaption,
                                         &slot->_satinalmafiyati, [slot] {
                                             SoundManager::Click();
                                             slot->SatinAl();
                                         });
    Bound(hireCaption, Text::Hire);

    slot->_isim = ui::Text(*card.node, "Name", cfg.name, 112, 6, 220, 34, ui::text::Body, ui::color::Text, ie::Align::Left);
    slot->_isim->bold = true;
    slot->stars = ui::StarRow(*card.node, 336, 10, 26);

    // The "+$" of a payout, rising from the earning.
    kit::BuildPayFloat(*slot, *card.node, {-10, 58, 130, 30});

    // The cover until the slot above is hired.
    ie::Node* locked = ui::Panel(*card.node, "Locked", 0, 0, kCardW, kCardH, ie::Color{236, 241, 248, 255}, ui::kRadius);
    // The cover is a raycast target so that taps land on it and not on the hire button beneath.
    locked->As<ie::Image>()->raycastTarget = true;
    ui::Icon(*locked, "Icon", "locked", 470, 20, 70, 70);
    Bound(ui::Text(*locked, "Text", "", 112, 40, 350, 60, ui::text::Small, ui::color::TextMuted, ie::Align::Left),
          Text::HireFirst);
    slot->_locked = locked;
    return slot;
}

// Lays an opaque panel over a whole group. The lock behaviour sits on the panel itself, so when
// Open deactivates its own node the cards are uncovered and the group stays active. The number m
// is also the group's index: lock 1 covers the second group, as the first has none.
LockedAreaFreelancer* BuildGroupLock(ie::Node& group, int m, float factor) {
    // From just left of the cards to their right edge, clear of the list's scroll bar.
    ie::Node* cover = ui::Panel(group, "LockedArea" + std::to_string(m), 4, 0, 10 + kCardW - 4,
                                Freelancers3luSets::kGroupHeight - 8, ie::Color{24, 34, 58, 255}, ui::kRadius);
    cover->As<ie::Image>()->raycastTarget = true;
    auto* lock = cover->AddBehaviour<LockedAreaFreelancer>();
    lock->LockedNumber = m;
    lock->KatDeger = factor;
    ui::Icon(*cover, "Icon", "locked", 50, 40, 110, 110);
    ie::Label* title = Bound(ui::Text(*cover, "Title", "", 190, 34, 470, 44, ui::text::Heading, ui::color::TextOnDark,
                                      ie::Align::Left), Text::GroupTitle);
    title->bold = true;
    Bound(ui::Text(*cover, "Caption", "", 190, 84, 300, 34, ui::text::Small, ie::Color{200, 210, 230, 255}, ie::Align::Left),
          Text::OpensIn);
    lock->_timer = ui::Text(*cover, "Timer", "", 480, 80, 190, 40, ui::text::Heading, ui::color::Gold, ie::Align::Left);
    lock->_timer->bold = true;
    lock->_timeslider = ui::Bar(*cover, "TimeBar", 190, 134, 470, 16, ui::color::Gold, ie::Color{60, 72, 100, 255});
    ie::Label* caption = nullptr;
    // The amount label goes to the lock, whose Update rewrites it as the price falls; the caption
    // is fixed wording and is bound below.
    ie::Button* open = ui::TwoLineButton(*cover, "OpenNow", {190, 190, 300, 100}, ui::color::Btc, kButtonLines, &caption,
                                     &lock->_btcodeLang, [lock] {
                                         SoundManager::Click();
                                         lock->FinnishButton();
                                     });
    (void)open;
    Bound(caption, Text::OpenNow);
    ui::Icon(*cover, "Coin", "coin", 520, 200, 80, 80);
    return lock;
}

// Builds the screen in two passes: first the groups with their slots and locks, then the links
// between them, since a slot can point to a slot or group that is created after it.
void BuildScene(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ui::Group(root, "Background", 0, 0, W, H)->SetWidget<ie::Image>(ie::Color{214, 238, 226, 255});

    ui::Card head = ui::MakeCard(root, "Header", {10, ui::kContentTop, 700, 108});
    ui::Icon(*head.node, "Icon", "busts-in-silhouette", 20, 14, 80, 80);
    ie::Label* title = kit::BindText(ui::Text(*head.node, "Title", "", 116, 10, 420, 50, ui::text::Title,
                                              ui::color::Text, ie::Align::Left),
                                     [] { return NavString(NavText::TitleFreelancers); });
    title->bold = true;
    kit::BindText(ui::Text(*head.node, "Line", "", 116, 58, 560, 40, ui::text::Small, ui::color::TextMuted,
                           ie::Align::Left),
                  [] { return NavString(NavText::LineFreelancers); });

    ie::Node* listNode = ui::Group(root, "FreelancerList", kListX, kListY, kListW, kListBottom - kListY);
    auto* list = listNode->SetWidget<ie::ScrollList>();
    list->color = ie::Color{0, 0, 0, 0};
    listNode->AddBehaviour<Freelancers3luSets>()->list = list;

    const Config& cfg = Content();
    std::vector<FreelancerSatinAl*> slots;
    std::vector<ie::Node*> groups;
    for (int g = 0; g < cfg.GroupCount(); ++g) {
        // Each group has a fixed place whether shown or not: group 2 starts at 2 * 362 = 724.
        // Revealing one therefore moves no other, and Freelancers3luSets only has to lengthen the
        // content.
        ie::Node* group = ui::Group(*listNode, "Group" + std::to_string(g), 0, g * Freelancers3luSets::kGroupHeight,
                                    kListW, Freelancers3luSets::kGroupHeight);
        groups.push_back(group);
        for (int i = 0; i < cfg.groupSize; ++i) {
            // The second card of group 2 is 2 * 3 + 1 + 1 = slot 8. The check below also ends a
            // short last group: in groups of 4 the last one would stop after slot 15.
            const int n = g * cfg.groupSize + i + 1;
            if (n > static_cast<int>(cfg.slots.size())) break; // no content: an empty list
            slots.push_back(BuildSlot(*group, n, static_cast<float>(i) * (kCardH + kCardGap)));
        }
        // Factors start with lock 1, hence the index g - 1. The size check keeps that index in
        // range when no content is loaded.
        if (g > 0 && static_cast<size_t>(g) <= cfg.lockFactors.size()) {
            LockedAreaFreelancer* lock = BuildGroupLock(*group, g, cfg.lockFactors[static_cast<size_t>(g - 1)]);
            // The vector holds the slots of earlier groups as well, so GroupOf picks out this
            // group's own: for g = 1 these are slots 4 to 6, as (4 - 1) / 3 = 1.
            for (FreelancerSatinAl* s : slots)
                if (cfg.GroupOf(s->sirasi) == g) s->groupLock = lock->node();
            group->SetActive(false); // shown once the group before it is complete
        }
    }
    // Slot 3 sits at index 2: its next slot is slot 4, and because it ends group 0 it also gets
    // groups[1] to reveal. The last slot keeps both pointers null.
    for (size_t i = 0; i < slots.size(); ++i) {
        FreelancerSatinAl* s = slots[i];
        if (i + 1 < slots.size()) s->_sonraki = slots[i + 1];
        const int g = cfg.GroupOf(s->sirasi);
        if (s->sonrakiniac && g + 1 < static_cast<int>(groups.size())) s->Sonraacilacakalan = groups[static_cast<size_t>(g + 1)];
    }

    ui::BackToOfficeButton(root);
}

} // namespace

// BuildScene is handed over as a function and reads Content() when it runs, so the content has to
// be loaded before the scene is built.
void Register(ie::Engine& engine) {
    RegisterTickerPrefab(engine);
    RegisterRobotPrefabs(engine);
    engine.RegisterScene("Freelancers", BuildScene);
}

void KeepTickers() { KeepTickerContainer(); }

void BuildRobot(ie::Node& officeScene) { BuildOfficeRobot(officeScene); }

// The count of revealed groups is the static state put back here. The tickers' earnings total
// belongs to OfflineinvestEarnings, which has its own reset.
void ResetStatics() { Freelancers3luSets::ResetStatics(); }

} // namespace freelancers
