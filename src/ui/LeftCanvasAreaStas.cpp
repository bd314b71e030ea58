#include "ui/LeftCanvasAreaStas.h"

#include <algorithm>
#include <cmath>

#include "base/Lang.h"
#include "base/stored_keys.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/ShortScaleString.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "ui/BottomButtons.h"
#include "ui/hud_view.h"

LeftCanvasAreaStas* LeftCanvasAreaStas::instance = nullptr;

namespace {

constexpr float kExpRatePerLevel = 1255.0f; // experience units per second, times the level
constexpr float kDayRate = 1255.0f;         // seconds of the day per second
constexpr float kLabelEvery = 0.3f;
constexpr float kClockSaveEvery = 5.0f;
constexpr const char* kLoadingScene = "Loading";

const Lang& Texts() { return Lang::currentLang ? *Lang::currentLang : Lang::Get(); }

void SetText(ie::Label* label, std::string& shown, const std::string& text) {
    if (shown != text) shown = text;
    if (label && label->text != text) label->text = text;
}

float MoveToward(float value, float target, float step) {
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

// Holds the token the display leaves with each scene root.
struct SceneToken : ie::Behaviour {
    explicit SceneToken(std::shared_ptr<char> t) : token(std::move(t)) {}
    std::shared_ptr<char> token;
};

} // namespace

// ---- texts ----------------------------------------------------------------------------------

std::string LeftCanvasAreaStas::CashText(double money) {
    std::string amount = ShortScaleString::parseDouble(money, 3, 1000000);
    return "$" + (amount.empty() ? std::string("0") : amount);
}

std::string LeftCanvasAreaStas::ReputationText(int64_t reputation) {
    std::string dotted = ExtensionMethod::formatStringWithDot(reputation);
    return dotted.empty() ? "0" : dotted;
}

std::string LeftCanvasAreaStas::BtcText(int btc) { return ExtensionMethod::formatStringWithDot(btc); }

std::string LeftCanvasAreaStas::DayText(int day) { return std::to_string(day) + " /" + Texts().Daystext(); }

std::string LeftCanvasAreaStas::LevelLabel(int level) { return std::to_string(level) + " " + Texts().Leveltext(); }

// ---- lifecycle ------------------------------------------------------------------------------

IE_STATE_DEFINE(LeftCanvasAreaStas, IE_LEFTCANVASAREASTAS_FIELDS, instance = nullptr;);

LeftCanvasAreaStas* LeftCanvasAreaStas::Create(ie::Node& parent) {
    if (instance) return instance;
    return ui::BuildHud(parent);
}

void LeftCanvasAreaStas::Awake() { ie::KeepSingleInstance(this, instance); }

void LeftCanvasAreaStas::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LeftCanvasAreaStas::Start() {
    if (ie::IDevice* device = ie::services().device) device->KeepScreenAwake(true);
    SetText(_fan, shownFan, ReputationText(GameManager::_Reputation));
    SetText(_gun, shownDay, DayText(keys::KacinciGun.Get()));
    SetText(_name, shownName, keys::PlayerName.Get());
    kit::Binder(*node()).Watch([this] { RefreshTexts(); }, /*now=*/false);
    NewScene(); // Start runs in the scene that made the display
    OnNewScene();
}

bool LeftCanvasAreaStas::NewScene() {
    if (!sceneSeen_.expired()) return false;
    ie::Engine* engine = ie::Engine::CurrentOrNull();
    if (!engine) return false;
    auto token = std::make_shared<char>(0);
    engine->sceneRoot().AddBehaviour<SceneToken>(token);
    sceneSeen_ = token;
    return true;
}

void LeftCanvasAreaStas::OnNewScene() {
    ie::Engine& engine = ie::Engine::Current();
    if (view) view->SetActive(engine.sceneName() != kLoadingScene);
    if (menuButton) menuButton->SetActive(engine.FindAny("Menu") != nullptr);
    ShowShopButton();
    moneyShown_ = false; // a new scene shows the money as it is
    // The name may have been entered in the scene before (the entry reloads the office).
    SetText(_name, shownName, keys::PlayerName.Get());
    ExpUpdate();
    DayUpdate();
    CashUpdate();
    BtcUpdate();
}

void LeftCanvasAreaStas::ShowShopButton() {
    if (!shopButton) return;
    const std::string& scene = ie::Engine::Current().sceneName();
    bool show = !GameManager::injail && scene != "Hapishane" && scene != "GameOver";
    if (shopButton->activeSelf() != show) shopButton->SetActive(show);
}

void LeftCanvasAreaStas::RefreshTexts() {
    SetText(_gun, shownDay, DayText(GunveSaat::DailyGun));
    SetText(LevelText, shownLevel, LevelLabel(GameManager::_Level));
}

// ---- updates --------------------------------------------------------------------------------

void LeftCanvasAreaStas::ExpUpdate() {
    // Runs every frame for a second after each gain: the level text is made again only
    // when the level changes (a change of language has its own refresh).
    const bool levelChanged = GameManager::_Level != shownLevel_ || shownLevel.empty();
    shownLevel_ = GameManager::_Level;
    shownMaxExp_ = GameManager::_MaxExp;
    if (ExpSlider) ExpSlider->maxValue = static_cast<float>(std::max(GameManager::_MaxExp, 0));
    expgosterge = static_cast<float>(GameManager::_Exp);
    if (levelChanged) SetText(LevelText, shownLevel, LevelLabel(GameManager::_Level));
}

void LeftCanvasAreaStas::DayUpdate() {
    if (_gunslider) _gunslider->maxValue = std::max(GunveSaat::maxSaat, 0.0f);
    eskigun = GunveSaat::saat_int;
}

void LeftCanvasAreaStas::CashUpdate() {
    // Money earned counts up to the new sum (a payout is seen to arrive); a loss, and the
    // first showing in a scene, show the sum at once.
    if (moneyShown_ && GameManager::_Para > shownMoney_) {
        countFrom_ = shownMoney_;
        countTime_ = 0;
    } else {
        countTime_ = -1;
        ShowMoney(GameManager::_Para);
    }
    moneyShown_ = true;
    SetText(_fan, shownFan, ReputationText(GameManager::_Reputation));
    eskipara = GameManager::_Para;
    eskifan_ = GameManager::_Reputation;
    timer = 0;
}

void LeftCanvasAreaStas::ShowMoney(double money) {
    shownMoney_ = money;
    SetText(_Cash, shownCash, CashText(money));
}

void LeftCanvasAreaStas::CountMoney(float dt) {
    if (countTime_ < 0) return;
    countTime_ += dt;
    const double t = std::min(1.0, static_cast<double>(countTime_ / kCountSeconds));
    const double eased = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
    ShowMoney(t >= 1.0 ? GameManager::_Para : countFrom_ + (GameManager::_Para - countFrom_) * eased);
    if (t >= 1.0) countTime_ = -1;
}

void LeftCanvasAreaStas::BtcUpdate() {
    SetText(_BTC, shownBtc, BtcText(GameManager::_Crystal));
    eskibtc = GameManager::_Crystal;
    btcTimer_ = 0;
}

void LeftCanvasAreaStas::Update(float dt) {
    ie::Engine& engine = ie::Engine::Current();
    if (NewScene()) OnNewScene();
    if (shopButton && shopButton->activeSelf() == GameManager::injail) ShowShopButton();

    // Experience: the bar follows its target at a speed that grows with the level.
    if (GameManager::_Exp != eskiexp || GameManager::_Level != shownLevel_ || GameManager::_MaxExp != shownMaxExp_)
        ExpUpdate();
    expsliderTimer += dt;
    if (expsliderTimer >= 1.0f) {
        expsliderTimer = 0;
        eskiexp = GameManager::_Exp;
    }
    if (ExpSlider) {
        float step = static_cast<float>(std::max(GameManager::_Level, 1)) * kExpRatePerLevel * dt;
        ExpSlider->SetValue(MoveToward(ExpSlider->value(), expgosterge, step));
    }

    // Day: the bar follows the clock and starts again at every new day.
    if (GunveSaat::saat_int != eskigun) DayUpdate();
    if (GunveSaat::saat == 0.0f) SetText(_gun, shownDay, DayText(GunveSaat::DailyGun));
    if (_gunslider) {
        if (GunveSaat::saat == 0.0f || _gunslider->value() >= _gunslider->maxValue) _gunslider->SetValue(0);
        else _gunslider->SetValue(MoveToward(_gunslider->value(), GunveSaat::saat, kDayRate * dt));
    }

    // Money, reputation and BTC labels at most every 0.3 s, when they changed; money spent
    // shows at once, so the bar agrees with a screen's own price tags and money label.
    timer += dt;
    const bool spent = GameManager::_Para < eskipara;
    if (spent || (timer > kLabelEvery && (GameManager::_Para != eskipara || GameManager::_Reputation != eskifan_)))
        CashUpdate();
    CountMoney(dt);
    btcTimer_ += dt;
    if (btcTimer_ > kLabelEvery && GameManager::_Crystal != eskibtc) BtcUpdate();

    // The clock is saved here too, so a restart loses at most a few seconds of the day. The
    // loading screen reads the store: nothing is written there.
    saatsave += dt;
    if (saatsave >= kClockSaveEvery) {
        saatsave = 0;
        if (engine.sceneName() != kLoadingScene) keys::SaatKac.Set(GunveSaat::saat_int);
    }
}

// ---- buttons --------------------------------------------------------------------------------

void LeftCanvasAreaStas::NameGet() {
    SoundManager::Click();
    SetText(_name, shownName, keys::PlayerName.Get());
    ie::Node* area = _nameGetArea ? _nameGetArea : ie::Engine::Current().FindAny("SetNameUi");
    if (area) area->SetActive(true);
}

void LeftCanvasAreaStas::Shopagotur() {
    if (GameManager::injail) return; // the shop is no way out of jail
    SoundManager::Click();
    ie::Engine::Current().LoadScene("eShop");
}

void LeftCanvasAreaStas::MenuGear() {
    if (BottomButtons* bar = BottomButtons::Find()) {
        bar->MenuBut();
        return;
    }
    ie::Node* menu = ie::Engine::Current().FindAny("Menu");
    if (!menu) return;
    SoundManager::Click();
    BackgroundAktif::Aktif = true;
    menu->SetActive(true);
}

