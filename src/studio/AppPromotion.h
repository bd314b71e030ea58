// The release panel of one game: its icon, name, platform and category, and how many
// game days it has been out. It shows the game whose icon was tapped ("Sonistenenbilgi").
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class AppPromotion : public ie::Behaviour {
public:
    static constexpr const char* kPrefab = "App/Created/AppPromotion";

    int appid = 0;
    ie::Image* _icon = nullptr;
    ie::Label* appbaslik = nullptr; ///< the name
    ie::Label* realese = nullptr;   ///< "Released N day ago"
    ie::Label* kind = nullptr;      ///< platform, category and focus
    ie::Label* downloads = nullptr;
    ie::Label* income = nullptr;
    ie::Node* _CreatedArea = nullptr; ///< the portfolio list "CreatedApp"

    void Start() override;
    void Back();  ///< the list again, the panel gone
    void Close(); ///< the panel gone, the dim layer down

    static AppPromotion* Open(); ///< spawns the panel over the scene shown
    static void RegisterPrefab(ie::Engine& engine);
};
