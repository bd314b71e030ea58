// The "Mining" scene: the machine racks, the buy button, the upgrade page and the day's
// progress bar; and the office's mining parts.
#include <string>

#include "base/Lang.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "kit/layout.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "mining/BtctoFull.h"
#include "mining/MiningBar.h"
#include "mining/MiningManager.h"
#include "mining/MiningPacks.h"
#include "mining/OfflineBtcEarnings.h"
#include "mining/UpgradeBtc.h"
#include "mining/mining.h"
#include "mining/mining_texts.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "ui/bottom_bar_view.h"

namespace {

// The upper limit is 162162 by whole division: 162162 x 37 = 5999994, so even the dearest allowed
// price list keeps the last machine below the "MAX" text.
void ReadMining(ie::ContentFile& file, MiningContent& c) {
    // The seventh machine costs 37 times the first; above six million the button shows "MAX".
    c.machinePrice = file.Int(file.root(), "machinePrice", 1, 6000000 / 37);
}

// BuildMachinesPanel reads the price from here while it builds, so the content has to be loaded
// before the scene opens.
ie::ContentSlot<MiningContent> g_content{"mining.json", ReadMining};

// The id is captured by value because the binder may call the function after this one has
// returned. The label comes back so that calls can be chained.
ie::Label* Bound(ie::Label* l, MiningText id) {
    return kit::BindText(l, [id] { return MiningWords(id); });
}

// A caption over a bold value, in one cell of the figures row.
ie::Label* Figure(ie::Node& parent, const std::string& name, const char* valueName, const ui::Rect& r, ie::Label** caption,
                  const char* icon) {
    // Gives back two labels: the value as the result and the caption through the pointer. Both
    // start empty; MiningPacks writes the value, and MiningLanguage binds the caption in its
    // Start.
    ie::Node* cell = ui::Panel(parent, name, r, ui::color::PanelAlt, 16);
    ui::Icon(*cell, "Icon", icon, 10, (r.h - 48) / 2, 48, 48);
    *caption = ui::Text(*cell, "Caption", "", 64, 8, r.w - 70, 34, ui::text::Tiny, ui::color::TextMuted, ie::Align::Left);
    ie::Label* value = ui::Text(*cell, valueName, "", 64, 42, r.w - 70, 40, ui::text::Heading, ui::color::Text, ie::Align::Left);
    value->bold = true;
    value->wrap = false;
    return value;
}

void BuildRacks(ie::Node& panel, MiningPacks& packs, const ui::Rect& area) {
    ie::Node* racks = ui::Panel(panel, "Racks", area, ie::Color{44, 52, 70, 255}, 20);
    // The 44 is two insets of 16 plus one gap of 12, so two rows fill the height: an area of 330
    // gives cells of 143.
    ui::Grid grid{ui::Inset(ui::Local(*racks), 16), 4, 12, (area.h - 44) / 2, 12};
    for (int i = 0; i < MiningManager::kMaxMachines; ++i) {
        const ui::Rect cell = grid.Cell(i);
        ie::Node* slot = ui::Panel(*racks, "Slot" + std::to_string(i + 1), cell, ie::Color{66, 76, 98, 255}, 14);
        ui::Text(*slot, "Empty", std::to_string(i + 1), 0, 0, cell.w, cell.h, ui::text::Heading, ie::Color{110, 122, 148, 255});
        // Covers the whole slot on top of its number, so MakineKoyan only has to switch this node:
        // hidden, it leaves the numbered empty slot in view.
        ie::Node* machine = ui::Group(*slot, "_machine" + std::to_string(i + 1) + "img", 0, 0, cell.w, cell.h);
        machine->SetWidget<ie::Image>(ie::Color{96, 200, 140, 255}, 14);
        ui::Icon(*machine, "Rig", "desktop-computer", (cell.w - 86) / 2, 12, 86, 86);
        ui::Icon(*machine, "Power", "high-voltage", cell.w - 44, cell.h - 46, 36, 36);
        ui::Icon(*machine, "Coin", "coin", 8, cell.h - 46, 36, 36);
        // Stored in slot order, because MakineKoyan shows the first entries up to the number
        // owned.
        packs.machines[static_cast<size_t>(i)] = machine;
    }
    // The eighth cell shows what one machine brings.
    ie::Node* info = ui::Panel(*racks, "OneMachine", grid.Cell(7), ie::Color{58, 66, 88, 255}, 14);
    const ui::Rect c = grid.Cell(7);
    ui::Icon(*info, "Icon", "pick", (c.w - 56) / 2, 8, 56, 56);
    // A second MiningLanguage that carries this one label; its other pointers stay null and are
    // skipped when it binds.
    auto* lang = info->AddBehaviour<MiningLanguage>();
    lang->_1machine = ui::Text(*info, "_1machine", "", 4, 66, c.w - 8, 30, ui::text::Tiny, ui::color::TextOnDark);
    // A fixed text for the 50 that DailyYield uses, without the bonus. Change the two together.
    ie::Label* per = ui::Text(*info, "PerMachine", "50 Btc", 4, 96, c.w - 8, 34, ui::text::Small, ui::color::Gold);
    per->bold = true;
}

ie::Node* BuildMachinesPanel(ie::Node& card, const ui::Rect& r, MiningLanguage& words) {
    ie::Node* panel = ui::Group(card, "Makineler", r);
    auto* packs = panel->AddBehaviour<MiningPacks>();
    // Must be set before MiningPacks::Start, which works out the first shown price from it.
    packs->Ucreti = g_content.Get().machinePrice;
    packs->Makineler = panel;
    // The rows of 330, 92 and 104 with two gaps of 16 take 558 of the 580 the scene gives this
    // panel.
    ui::Stack rows(ui::Local(*panel), 16);
    BuildRacks(*panel, *packs, rows.Next(330));
    ui::Grid figures{rows.Next(92), 2, 14};
    packs->_aktifmakinem = Figure(*panel, "ActiveMachines", "_aktifmakinem", figures.Cell(0), &words.activemac, "desktop-computer");
    packs->_dailyearn = Figure(*panel, "DailyEarn", "_dailyearn", figures.Cell(1), &words.dailyrev, "coin");
    packs->_dailyearn->color = ui::color::Btc;

    ui::Grid buttons{rows.Next(104), 2, 14};
    // No handler here: MiningPacks::Start attaches Package to the button.
    packs->button = ui::TextButton(*panel, "BuyMachine", "", buttons.Cell(0), nullptr, ui::color::Good);
    ie::Label* buyText = ui::ButtonLabel(*packs->button->node);
    // The caption keeps the upper part of the button, 6 to 50, and leaves 52 to 96 for the price.
    buyText->node->SetRect(0, 6, buttons.Cell(0).w, 44);
    Bound(buyText, MiningText::BuyMachine);
    packs->_fiyat = ui::Text(*packs->button->node, "_fiyat", "", 0, 52, buttons.Cell(0).w, 44, ui::text::Heading, ui::color::TextOnDark);
    packs->_fiyat->bold = true;
    // The button sits inside the panel that carries packs, so the captured pointer is not used
    // after the panel is gone.
    ie::Button* up = ui::TextButton(*panel, "UpgradeOpen", "", buttons.Cell(1), [packs] { packs->UpgradeAc(); }, ui::color::Btc);
    words.upgradetext = ui::ButtonLabel(*up->node);
    // MiningPacks shows this button only once a machine is owned, since the upgrade acts on the
    // machines' yield.
    packs->_upgbuttonu = up->node;
    return panel;
}

void BuildUpgradePage(ie::Node& card, const ui::Rect& r, MiningPacks& packs) {
    ie::Node* page = ui::Panel(card, "_upgsayfasi", r, ui::color::PanelAlt, 20);
    // Gives MiningPacks the page to switch: UpgradeAc shows it and hides the machines, and
    // Makineleriac does the reverse.
    packs._upgsayfasi = page;
    auto* upg = page->AddBehaviour<UpgradeBtc>();
    ui::Stack rows(ui::Inset(ui::Local(*page), 24), 12);
    // This label and the others of the page start empty; UpgradeBtc::Start fills them, partly
    // through Cekilecek.
    upg->_baslik = ui::Text(*page, "_baslik", "", rows.Next(56), ui::text::Heading, ui::color::Text);
    upg->_baslik->bold = true;
    ui::Rect art = rows.Next(110);
    ui::Icon(*page, "Art", "gem-stone", art.x + (art.w - 110) / 2, art.y, 110, 110);
    upg->kacx = ui::Text(*page, "kacx", "", rows.Next(60), ui::text::Title, ui::color::Btc);
    upg->kacx->bold = true;
    upg->nextPercent = ui::Text(*page, "NextPercent", "", rows.Next(40), ui::text::Body, ui::color::TextMuted);
    upg->subtitle = ui::Text(*page, "subtitle", "", rows.Next(76), ui::text::Body, ui::color::Text);
    upg->gunlukaktifkazanc = ui::Text(*page, "gunlukaktifkazanc", "", rows.Next(44), ui::text::Heading, ui::color::Good);
    ui::Grid buttons{rows.Next(104), 2, 14};
    // UpgradeBtc::Start attaches ButtonUpg, so no handler is given.
    upg->button = ui::TextButton(*page, "UpgradeButton", "", buttons.Cell(0), nullptr, ui::color::Btc);
    upg->buttonText = ui::ButtonLabel(*upg->button->node);
    upg->buttonText->node->SetRect(0, 6, buttons.Cell(0).w, 44);
    upg->buttonText->fontSize = ui::text::Small;
    upg->BtcText = ui::Text(*upg->button->node, "BtcText", "", 0, 50, buttons.Cell(0).w, 44, ui::text::Heading, ui::color::TextOnDark);
    upg->BtcText->bold = true;
    // The reference is to the behaviour on the machines panel, not to a local of this function, so
    // it stays valid after the return. Page and panel share the same card.
    ie::Button* back = ui::TextButton(*page, "MachinesButton", "", buttons.Cell(1), [&packs] { packs.Makineleriac(); });
    Bound(ui::ButtonLabel(*back->node), MiningText::Machines);
    // Starts 50 right of the middle of the art row. The gem reaches 55 to that side, so the
    // sparkles overlap its edge by 5.
    ie::Node* eff = ui::Icon(*page, "UpgEff", "sparkles", art.x + art.w / 2 + 50, art.y, 80, 80)->node;
    eff->AddAnimator()->state = "pulse";
    eff->SetActive(false);
    upg->UpgEff = eff;
    // Hidden at first, because the page lies on the same rectangle as the machines panel.
    page->SetActive(false);
}

void BuildProgress(ie::Node& card, const ui::Rect& r, MiningLanguage& words) {
    ie::Node* box = ui::Panel(card, "MiningProgress", r, ie::Color{255, 244, 224, 255}, 20);
    auto* bar = box->AddBehaviour<MiningBar>();
    ui::Icon(*box, "Coin", "coin", 16, 16, 64, 64);
    words.activebtc = ui::Text(*box, "activebtc", "", 92, 10, 300, 34, ui::text::Small, ui::color::TextMuted, ie::Align::Left);
    bar->_Bitcoin = ui::Text(*box, "_Bitcoin", "", 92, 42, 300, 44, ui::text::Heading, ui::color::Btc, ie::Align::Left);
    bar->_Bitcoin->bold = true;
    Bound(ui::Text(*box, "Mined", "", 330, 10, r.w - 350, 34, ui::text::Tiny, ui::color::TextMuted, ie::Align::Right),
          MiningText::Mined);
    // Starts right of the coin at 92 and ends 24 before the box edge: in a box 640 wide it is 524
    // long and ends at 616.
    bar->bar = ui::Bar(*box, "MiningBar", 92, 96, r.w - 116, 30, ui::color::Btc);
    // Set before MiningBar::Start writes the first value, so that value is measured against the
    // right maximum. MiningBar::Update then refreshes it every frame.
    bar->bar->maxValue = MiningManager::toplamazamani;
}

// Below the card: the way to the black market, where the mined BTC are spent.
void BuildMarketDoor(ie::Node& root, const ui::Rect& r) {
    ie::Button* door = ui::TextButton(root, "BlackMarketButton", "", r, [] {
        SoundManager::Click();
        ie::Engine::Current().LoadScene("BlackMarket");
    }, ie::Color{26, 18, 48, 255});
    door->outline = ie::Color{255, 64, 190, 255};
    door->outlineWidth = 3;
    ie::Label* title = ui::ButtonLabel(*door->node);
    // The icon takes 24 to 100, so both lines of text begin at 112.
    title->node->SetRect(112, 10, r.w - 130, 50);
    title->align = ie::Align::Left;
    title->color = ie::Color{255, 64, 190, 255};
    title->bold = true;
    // Bound through a function rather than set once, like the other texts of this view.
    kit::BindText(title, [] { return NavString(NavText::TitleBlackMarket); });
    ui::Icon(*door->node, "Icon", "ninja", 24, (r.h - 76) / 2, 76, 76);
    kit::BindText(ui::Text(*door->node, "Line", "", 112, 56, r.w - 130, 46, ui::text::Tiny, ie::Color{200, 190, 235, 255},
                           ie::Align::Left),
                  [] { return NavString(NavText::LineBlackMarket); });
}

} // namespace

bool LoadMiningContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    return g_content.LoadText(json, sourceName, error);
}

bool LoadMiningContent(std::string* error) { return g_content.Load(error); }

const MiningContent& MiningSettings() { return g_content.Get(); }

void BuildMiningScene(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ui::Group(root, "Background", 0, 0, W, H)->SetWidget<ie::Image>(ie::Color{236, 224, 204, 255});
    ui::Group(root, "Glow", -160, 900, 520, 520)->SetWidget<ie::Image>(ie::Color{255, 255, 255, 60}, 260);

    const ui::Rect cardRect = ui::CentreX(ui::kContentArea, 680, 900);
    ui::Card card = ui::MakeCard(root, "MiningCard", cardRect);
    ie::Label* title = ui::BackToOfficeHeader(*card.node, "pick", cardRect.w);
    kit::BindText(title, [] { return NavString(NavText::TitleMining); });

    ui::Stack rows(ui::Inset(ui::Local(*card.node), 20, 116), 16);
    // An empty node that only carries the behaviour. BuildProgress and BuildMachinesPanel fill in
    // its labels, which must happen before its Start binds them.
    ie::Node* words = card.node->CreateChild("MiningLanguage");
    words->size = {0, 0};
    auto* lang = words->AddBehaviour<MiningLanguage>();
    BuildProgress(*card.node, rows.Next(146), *lang);
    // One rectangle for both pages, as only one of them is visible at a time.
    const ui::Rect body = rows.Next(580);
    ie::Node* machines = BuildMachinesPanel(*card.node, body, *lang);
    // The machines panel has to exist first, because the upgrade page needs its MiningPacks to
    // register itself and to find the way back.
    BuildUpgradePage(*card.node, body, *machines->GetBehaviour<MiningPacks>());
    // Placed 14 below the card, with the same left edge and width.
    BuildMarketDoor(root, {cardRect.x, cardRect.y + cardRect.h + 14, cardRect.w, 112});
}

void RegisterMiningScene(ie::Engine& engine) { engine.RegisterScene("Mining", BuildMiningScene); }

void BuildMiningOfficeParts(ie::Node& root) {
    // On later visits this returns the kept manager and ignores the new root, so the count is not
    // restarted.
    MiningManager::Create(root);

    // The finish-for-BTC pill under the task bar.
    ie::Node* holder = ui::Group(root, "BtctoFull", 470, 418, 230, 60);
    // Sits on the holder and not on the button, which Show hides while no task runs; its refresh
    // loop can then bring the button back.
    auto* finish = holder->AddBehaviour<BtctoFull>();
    // BtctoFull::Start attaches Btcharca as the handler.
    finish->button = ui::TextButton(*holder, "FinishButton", "", ui::Local(*holder), nullptr, ui::color::Btc, ui::text::Small);
    finish->button->cornerRadius = 30;
    ie::Label* word = ui::ButtonLabel(*finish->button->node);
    word->node->SetRect(56, 0, 100, 60);
    word->align = ie::Align::Left;
    word->wrap = false; // one word: smaller rather than broken
    Bound(word, MiningText::FinishNow);
    ui::Icon(*finish->button->node, "Coin", "coin", 10, 8, 44, 44);
    // Right aligned against the far edge, away from the left aligned word. The "1" is the text
    // Show also uses when there is no price.
    finish->btcyazisi = ui::Text(*finish->button->node, "btcyazisi", "1", 150, 0, 70, 60, ui::text::Body, ui::color::TextOnDark,
                                 ie::Align::Right);
    finish->btcyazisi->bold = true;
    // SetFlags drives this animator with "started" while a price stands and "finished" after
    // payment.
    finish->anim = finish->button->node->AddAnimator();

    // The offline BTC offer, over everything when it shows.
    ie::Node* offerNode = root.CreateChild("OfflineBtc");
    offerNode->size = {0, 0};
    // Kept outside the dialog it shows and hides, so its routines do not depend on the dialog
    // being active.
    auto* offer = offerNode->AddBehaviour<OfflineBtcEarnings>();
    ie::Node* card = ui::Modal(root, "OfflineBtcOffer", 560, 460);
    // The parent is switched instead of the card, so that everything the dialog consists of
    // disappears with it.
    offer->_collectarea = card->parent();
    ui::Icon(*card, "Art", "pick", (560 - 130) / 2, 24, 130, 130);
    ie::Label* t = Bound(ui::Text(*card, "Title", "", 24, 160, 512, 50, ui::text::Heading), MiningText::OfflineTitle);
    t->bold = true;
    Bound(ui::Text(*card, "Line", "", 24, 212, 512, 50, ui::text::Body, ui::color::TextMuted), MiningText::OfflineLine);
    // Empty until Cashle writes the amount, just before it decides whether to show the dialog.
    offer->_parasi = ui::Text(*card, "_parasi", "", 24, 266, 512, 60, ui::text::Title, ui::color::Btc);
    offer->_parasi->bold = true;
    ie::Button* collect = ui::TextButton(*card, "CollectBtc", "", 130, 350, 300, 84, [offer] { offer->Collectit(); }, ui::color::Good);
    Bound(ui::ButtonLabel(*collect->node), MiningText::Collect);
    // Stays hidden unless Cashle finds an offer above zero.
    offer->_collectarea->SetActive(false);
}
