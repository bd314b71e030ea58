// The name entry shown on the first office visit: a name of at least three characters and
// the language, then the office starts again with them. Opened again from the head-up
// display once a name exists, it starts with that name and can be closed without a change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/widgets.h"

class NameSettingS : public ie::Behaviour {
public:
    static constexpr size_t kMinCharacters = 3;  ///< more than 2
    static constexpr int kMaxCharacters = 16;    ///< what the head-up display and the scores show

    // Wired by the builder (settings_view.cpp).
    ie::InputField* input = nullptr;  ///< node "NameInput"
    ie::Button* confirm = nullptr;    ///< node "NameConfirm"
    ie::Dropdown* language = nullptr;
    ie::Node* closeButton = nullptr;  ///< node "NameClose"; shown only once a name exists

    void OnEnable() override; ///< the drop-down shows the stored language
    void Update(float dt) override; ///< the confirm button is pressable only with a valid name

    void SetName();   ///< confirms: stores the name and the language, reloads the office
    void Close();     ///< leaves the stored name as it is; refused while there is none
    void Languager(); ///< stores the drop-down's language

    // The name as it would be stored: spaces at both ends dropped.
    static std::string CleanName(std::string_view typed);
    static size_t CodePoints(std::string_view utf8);
    static bool Acceptable(std::string_view typed); ///< CleanName has more than 2 characters
    static bool HasName(); ///< a name was entered before: the entry may be closed

private:
    void RefreshConfirm();
};
