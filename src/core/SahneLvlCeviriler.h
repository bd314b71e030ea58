// Puts the office menus' labels in the chosen language when the office starts. A label
// takes part when its node is named after its text entry ("MusicText", "NameText", ...)
// or was bound explicitly.
#pragma once

#include <array>
#include <utility>

#include "base/Lang.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

class SahneLvlCeviriler : public ie::Behaviour {
public:
    // The nine entries, in the order they are set.
    static constexpr std::array<LangId, 9> kEntries = {
        LangId::ComptleteText,  LangId::LanguageText,    LangId::MusicText,
        LangId::SoundEffectsText, LangId::ShowinfoBoxText, LangId::ResetGameText,
        LangId::BestFreelancers, LangId::NameText,        LangId::CoursesAndTrainingsText,
    };

    // A label that is not named after its entry.
    void Bind(LangId id, ie::Label* label);

    void Start() override;

private:
    std::array<ie::Label*, 9> bound_{};
};
