/*
 * Builds the welcome-back card and its burst of money as prefabs, fills the card from an
 * offline::Report, and places the hidden offer in the office scene. Builders and FillCard are tied
 * together only by node names, so a renamed node silently stops being filled. The total is the
 * exception to plain text filling: FillCard gives CountUp a target, and that behaviour writes the
 * label over the following frames.
 */
#include "invest/offline_view.h"

#include <string>

#include "core/DestroyAfter.h"
#include "core/ShortScaleString.h"
#include "invest/invest.h"
#include "invest/OfflineinvestEarningsOffer.h"
#include "invest/offline_rules.h"
#include "invest/offline_texts.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"

namespace offline {

namespace {

constexpr float kCardW = 620, kCardH = 840;
constexpr float kRowsTop = 292, kRowH = 96;

std::string Money(double v) {
    const std::string digits = ShortScaleString::parseDouble(v, 3, 1000000);
    // An empty result from the formatter is shown as $0, so an amount never appears as a lone
    // dollar sign.
    return "$" + (digits.empty() ? std::string("0") : digits);
}

// The total counts up from 0 to the offer, then shows the offer exactly.
class CountUp : public ie::Behaviour {
public:
    double target = 0;
    float seconds = 1.4f;
    // Restarts the count whenever the card is shown again, since the behaviour stays on the label.
    void OnEnable() override { t_ = 0; }
    void Update(float dt) override {
        auto* label = node()->As<ie::Label>();
        // Once the time has run out the label is left alone, so a target set after that is not
        // shown until the next enable.
        if (!label || t_ > seconds) return;
        t_ += dt;
        // Fast at first, then slowing: halfway, at 0.7 of 1.4 seconds, f is 1 - 0.5 * 0.5 = 0.75.
        // The last step uses exactly 1.0, so the final text comes from the untouched target.
        const double f = t_ >= seconds ? 1.0 : 1.0 - (1.0 - t_ / seconds) * (1.0 - t_ / seconds);
        label->text = f >= 1.0 ? MoneyText(target) : Money(target * f);
    }

private:
    float t_ = 0;
};

// Makes one income line whose Count and Amount labels start empty. These two names repeat in all
// three rows, so a search for them has to start from the row and not from the card.
void SourceRow(ie::Node& card, const char* name, const char* icon, Text title, float y) {
    ie::Node* row = ui::Panel(card, name, 24, y, kCardW - 48, kRowH - 10, ui::color::PanelAlt, 18);
    row->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*row, "Icon", icon, 14, 12, 62, 62);
    ie::Label* t = ui::Text(*row, "Name", "", 92, 6, 290, 40, ui::text::Body, ui::color::Text, ie::Align::Left);
    t->bold = true;
    kit::BindText(t, [title] { return Say(title); });
    ui::Text(*row, "Count", "", 92, 46, 290, 32, ui::text::Small, ui::color::TextMuted, ie::Align::Left);
    ie::Label* amount = ui::Text(*row, "Amount", "", 330, 14, kCardW - 48 - 350, 56, ui::text::Heading, ui::color::Money,
                                 ie::Align::Right);
    amount->bold = true;
}

void BuildCard(ie::Node& root) {
    root.SetRect(0, 0, kCardW, kCardH);
    ui::Icon(root, "Art", "waving-hand", (kCardW - 120) / 2, 18, 120, 120);
    ie::Label* title = ui::Text(root, "Title", "", 20, 138, kCardW - 40, 60, ui::text::Title, ui::color::Text);
    title->bold = true;
    kit::BindText(title, [] { return Say(Text::Welcome); });
    ui::Text(root, "Away", "", 20, 198, kCardW - 40, 40, ui::text::Body, ui::color::TextMuted);
    ie::Label* cap = ui::Text(root, "Cap", "", 20, 238, kCardW - 40, 36, ui::text::Small, ui::color::Warn);
    cap->bold = true;
    kit::BindText(cap, [] { return Say(Text::Capped); });
    SourceRow(root, "CityLine", "cityscape", Text::City, kRowsTop);
    SourceRow(root, "AppsLine", "mobile-phone", Text::Apps, kRowsTop + kRowH);
    SourceRow(root, "FreelancersLine", "office-worker", Text::Freelancers, kRowsTop + 2 * kRowH);
    // Three rows of 96 below 292, plus 6, put the total at 586. The passed-days line then ends at
    // 716, just above the Collect button at 722, so another source row needs a taller card.
    const float totalY = kRowsTop + 3 * kRowH + 6;
    ui::Group(root, "Rule", 40, totalY, kCardW - 80, 3)->SetWidget<ie::Image>(ui::color::Outline);
    ie::Node* total = ui::Group(root, "Total", 24, totalY + 10, kCardW - 48, 80);
    ie::Label* word = ui::Text(*total, "Word", "", 14, 0, 220, 80, ui::text::Heading, ui::color::Text, ie::Align::Left);
    word->bold = true;
    kit::BindText(word, [] { return Say(Text::Total); });
    ie::Label* sum = ui::Text(*total, "_parasi", "", 200, 0, kCardW - 48 - 214, 80, ui::text::Title, ui::color::Money,
                              ie::Align::Right);
    sum->bold = true;
    sum->node->AddBehaviour<CountUp>();
    ui::Text(root, "DaysPassed", "", 20, totalY + 94, kCardW - 40, 36, ui::text::Small, ui::color::TextMuted);
    // Created with a null tap action, so the button does nothing until one is attached to it.
    ie::Button* collect = ui::TextButton(root, "_Collectbtn", "", (kCardW - 380) / 2, kCardH - 118, 380, 92, nullptr,
                                         ui::color::Good, ui::text::Heading);
    kit::BindText(ui::ButtonLabel(*collect->node), [] { return Say(Text::Collect); });
}

void BuildBurst(ie::Node& root) {
    root.SetRect(0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    ie::Node* bills = ui::Group(root, "Bills", 60, 360, 600, 80);
    ie::ParticleEmitter* p = bills->AddParticles();
    p->sprite = "dollar-banknote";
    p->rate = 26;
    p->lifetime = 1.2f;
    p->velocity = {0, 420};
    p->spread = 90;
    p->Play();
    ie::Node* coins = ui::Group(root, "Coins", 120, 380, 480, 60);
    ie::ParticleEmitter* c = coins->AddParticles();
    c->sprite = "coin";
    c->rate = 18;
    c->lifetime = 1.0f;
    c->velocity = {0, 460};
    c->spread = 100;
    c->Play();
    // The burst removes itself after 1.8 seconds, longer than the 1.2 seconds a bill lives, so the
    // first bills finish their flight.
    root.AddBehaviour<DestroyAfter>(1.8f);
}

// Does nothing if the node is absent or is not a label.
void SetText(ie::Node& card, const char* name, const std::string& text) {
    if (ie::Node* n = card.FindDescendant(name))
        if (auto* l = n->As<ie::Label>()) l->text = text;
}
void SetLine(ie::Node& card, const char* row, const std::string& count, double amount) {
    if (ie::Node* r = card.FindDescendant(row)) {
        SetText(*r, "Count", count);
        SetText(*r, "Amount", Money(amount));
    }
}

} // namespace

// The away line uses the whole measured pause while the counts use the capped one: after 8 hours
// it reads 8 h 00 min with the cap notice shown, but freelancers get 21600 / 600 = 36 cycles.
void FillCard(ie::Node& card, const Report& r) {
    SetText(card, "Away", AwayLine(r.awaySeconds));
    if (ie::Node* cap = card.FindDescendant("Cap")) cap->SetActive(r.capped);
    SetLine(card, "CityLine", DaysCount(r.days), r.city);
    SetLine(card, "AppsLine", DaysCount(r.days), r.apps);
    SetLine(card, "FreelancersLine", CyclesCount(r.cycles), r.freelancers);
    SetText(card, "DaysPassed", DaysPassedLine(r.days));
    if (ie::Node* sum = card.FindDescendant("_parasi"))
        if (auto* up = sum->GetBehaviour<CountUp>()) up->target = r.total;
}

void RegisterOfflinePrefabs(ie::Engine& engine) {
    engine.RegisterPrefab(kCardPrefab, BuildCard);
    engine.RegisterPrefab(kEffectPrefab, BuildBurst);
}

} // namespace offline

namespace city {

// Adds the offer behaviour on an empty holder and gives it the card to open.
void BuildOfflineOffer(ie::Node& officeScene) {
    ie::Node* holder = officeScene.CreateChild("OfflineinvestEarnings");
    holder->size = {0, 0};
    auto* offer = holder->AddBehaviour<OfflineinvestEarningsOffer>();
    ie::Node* card = ui::Modal(officeScene, "OfflineCollect", offline::kCardW, offline::kCardH);
    offer->_collectarea = card;
    offer->_gamemanager = &officeScene;
    // Hides the modal's outer node and not the card itself, so opening the offer means activating
    // the parent; the holder stays active so its behaviour can run.
    card->parent()->SetActive(false);
}

} // namespace city
