// The drawn office of "Sahne": wall and floor, the worker at the desk, the work area that
// takes the taps, the current-task bar with the work bar and the cancel button, the fire of
// a hot streak, the effects of a tap and of a finished job.
//
// Node names others use: "WorkArea" (the tap area), "TopArea" (child 0 "TaskBar" is the
// current-task bar; its label "isBaslikUi" is filled by the inbox), "WorkBar" (the work
// bar), "CancelButton", "cancelsure" (the confirmation), "MainKarakter" + n (the worker),
// "FireChar1", "FireBar", "Balloon", "GameManager" (the controller; effects spawn under it),
// "OfficeWindow" (the window on the wall).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/text_binder.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace ie {
class Engine;
}
class GameManager;

// The office floor, in its slot of the office scene. Returns the controller.
GameManager* BuildOffice(ie::Node& scene);

// The office's panels, in the panels slot: the cancel confirmation.
void BuildOfficePanels(ie::Node& scene);

// The effects "Effect/CashYagmur" and "Effect/EarnedJob" and the worker templates
// "Karakter/MainKarakter" + n.
void RegisterOfficePrefabs(ie::Engine& engine);

// The worker n under parent, named "MainKarakter" + n, at x, y with the given size: its
// animator (speed is the tap heat), the working, idle, one-shot idle and angry figures, and
// the fire shown on a hot streak ("FireChar1").
ie::Node* BuildWorker(ie::Node& parent, int character, float x, float y, float size);

// A level reached, shown as a short celebration over the office with the BTC it brings
// ("Effect/LevelUp" under the scene); nothing outside the office (the toast still says it).
void CelebrateLevelUp(int level, int btc);

// The icon of character n (the basic worker for numbers without one of their own).
const char* WorkerIcon(int character);

// Texts of the office that the shared table does not hold, in the four languages.
enum class OfficeText {
    CancelTitle,
    CancelBody,
    CancelYes,
    CancelNo,
    TapToWork,
    MailHint,
    LastTap,
    Count
};
const std::string& OfficeString(OfficeText id); ///< in the language chosen now
const std::string& OfficeString(OfficeText id, int languageNumber); ///< "Dilimiz" 1 to 4

// The text of id for a text binder: kit::BindText(label, OfficeWords(OfficeText::CancelNo)).
std::function<std::string()> OfficeWords(OfficeText id);

// The office's own display: the task kind's icon, the units done, the flame riding the work
// bar and the tap hint. (TopAreaText shows and hides the task bar.)
class OfficeView : public ie::Behaviour {
public:
    GameManager* manager = nullptr;
    ie::Node* taskBar = nullptr;
    ie::Image* kindIcon = nullptr;
    ie::Label* units = nullptr;
    ie::Node* tapHint = nullptr;
    ie::Node* fireBar = nullptr;
    ie::Node* mailHint = nullptr; ///< "MailHint": points at the inbox after a tap with nothing to do
    ie::Node* lastTap = nullptr;  ///< "LastTap": the bar's unfilled end while one more tap finishes the task

    void Update(float dt) override;
    // A tap on the work area: with no task and no attack it points at the inbox for a while.
    void WorkAreaTapped();
    static constexpr float kMailHintSeconds = 3.5f;

private:
    int64_t shownDone_ = -1, shownMax_ = -1;
    float mailHintLeft_ = 0.0f;
};
