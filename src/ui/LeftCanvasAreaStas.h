// The head-up display: day with its bar, level with the experience bar, money, BTC,
// reputation and the player's name. Made once on the first office visit and kept across
// every scene; it is hidden on the loading screen. It keeps the screen awake and saves the
// clock ("SaatKac") every 5 s.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/state_table.h"
#include "platform/behaviour.h"

namespace ie {
class Label;
class Node;
class Slider;
}

#define IE_LEFTCANVASAREASTAS_FIELDS(X) \
    X(std::string, shownName, "")       \
    X(std::string, shownDay, "")        \
    X(std::string, shownLevel, "")      \
    X(std::string, shownCash, "")       \
    X(std::string, shownBtc, "")        \
    X(std::string, shownFan, "")

class LeftCanvasAreaStas : public ie::Behaviour {
public:
    static LeftCanvasAreaStas* instance; ///< the kept display; null before the office made one

    // What the labels show, for scripts and tests (`get LeftCanvasAreaStas.shownCash`).
    IE_STATE_FIELDS(IE_LEFTCANVASAREASTAS_FIELDS)

    // Labels and bars.
    ie::Label* _gun = nullptr;  ///< day
    ie::Label* _fan = nullptr;  ///< reputation
    ie::Label* _Cash = nullptr;
    ie::Label* _BTC = nullptr;
    ie::Label* LevelText = nullptr;
    ie::Label* _name = nullptr;
    ie::Slider* _gunslider = nullptr; ///< day
    ie::Slider* ExpSlider = nullptr;  ///< experience
    ie::Node* _nameGetArea = nullptr; ///< the name entry; looked up as "SetNameUi" when not set
    ie::Node* view = nullptr;         ///< everything drawn (hidden on the loading screen)
    ie::Node* menuButton = nullptr;   ///< the gear, shown where a "Menu" exists
    ie::Node* shopButton = nullptr;   ///< the "+" by the money, hidden in jail (no way out by the shop)

    // Remembered values and timers.
    double eskipara = 0;
    int eskibtc = 0;
    int eskiexp = 0;
    int eskigun = 0;
    float expgosterge = 0; ///< the experience bar's target
    float timer = 0;       ///< since the cash labels were last updated
    float saatsave = 0;    ///< since "SaatKac" was last written
    float expsliderTimer = 0;

    void Awake() override; ///< the first instance stays, a later copy removes itself
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void NameGet();    ///< the name button: the name, and the name entry opened
    void Shopagotur(); ///< the "+" by the money: the shop
    void MenuGear();   ///< the gear: the office's menu

    void ExpUpdate();
    void DayUpdate();
    void CashUpdate();
    void BtcUpdate();

    // The label texts. The money shows what is held and the reputation too; an amount whose
    // short-scale text is empty (0, or below 0.5) shows "0".
    static std::string CashText(double money);
    static std::string ReputationText(int64_t reputation);
    static std::string BtcText(int btc);
    static std::string DayText(int day);     ///< day + " /" + Daystext
    static std::string LevelLabel(int level); ///< level + " " + Leveltext

    // Creates the persistent display under parent unless one is kept already.
    static LeftCanvasAreaStas* Create(ie::Node& parent);
    void RefreshTexts(); ///< name, day and level texts (a new scene, a new language, days that passed offline)

private:
    bool NewScene();
    void ShowShopButton();
    void OnNewScene();
    void ShowMoney(double money);
    void CountMoney(float dt); ///< one frame of a count-up in progress
    static constexpr float kCountSeconds = 0.8f;
    double shownMoney_ = 0;  ///< the sum the cash label shows
    double countFrom_ = 0;   ///< where the count-up started
    float countTime_ = -1;   ///< seconds into the count-up; below 0 when none runs
    bool moneyShown_ = false; ///< the money was shown once in this scene
    float btcTimer_ = 0;
    int64_t eskifan_ = 0;
    int shownLevel_ = -1, shownMaxExp_ = -1;
    std::weak_ptr<char> sceneSeen_; ///< a token left with the scene root: gone once it unloads
};
