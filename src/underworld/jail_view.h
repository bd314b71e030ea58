// The jail screen: the player behind bars, the days counter, the sentence bar, the tap
// area "JailTapArea", the contract card ("Contract", buttons "ContractSign" and
// "ContractRefuse", backdrop "ContractBack"), the give-up button "JailGiveUp" with its
// confirmation ("GiveUpPanel", "GiveUpConfirm", "GiveUpBack"), and the tap effect.
#pragma once

#include <string>

namespace ie {
class Engine;
class Node;
}
class JailClicker;

// The tap effect "Effect/JailClickEffect".
void RegisterJailPrefabs(ie::Engine& engine);

// Builds the whole screen under the scene root. Returns the controller ("JailClicker").
JailClicker* BuildJail(ie::Node& scene);

// Texts of the jail and the game-over screen, in a language ("Dilimiz" 1 to 4).
enum class JailText {
    Title,
    DaysLeft,
    Served,
    TapHint,
    SecondTerm,
    ContractTitle,
    ContractBody,
    SignNote,
    RefuseNote,
    Sign,
    Refuse,
    GiveUp,
    GiveUpTitle,
    GiveUpBody,
    GiveUpBack,
    GameOverTitle,
    PayAndGo,
    YouHave,
    StartOver,
    StartOverNote,
    Count
};
const std::string& JailString(JailText id, int language);
