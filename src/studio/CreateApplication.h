// The five-page game wizard on "CreateApp": platform, category, name and icon, focus, and
// the summary with the build button. Every page's "next" needs its choice made; building
// pays the cost and makes the game the office's current task.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

#define IE_CREATEAPPLICATION_FIELDS(X)                                        \
    X(int, Maliyet, 0) /* development cost, fixed when leaving the focus page */

class CreateApplication : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_CREATEAPPLICATION_FIELDS)

    static constexpr int kPages = 5;
    static constexpr const char* kNodeName = "CreateApp";

    std::string appname, apptype = "Game", appplatform, appcategory, appDikkat, appicon;
    int PlatformMaliyet = 0, CategoryMaliyet = 0;

    ie::InputField* namefield = nullptr;
    std::array<ie::Node*, kPages> pages{}; ///< page1 .. page5
    ie::Button* setPlatform = nullptr;
    ie::Button* setCategory = nullptr;
    ie::Button* setType_name = nullptr;
    ie::Button* setDikkat = nullptr;
    ie::Button* setfinalize = nullptr;
    std::function<void(int)> onPageShown; ///< the progress indicator follows the page (0-based)

    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;

    // The five buttons' handlers, page 1 to 5.
    void Set_platform();
    void Set_category();
    void Set_name_type();
    void Set_dikkat();
    void Set_finalize();
    void Previous(); ///< one page back

    // What the options write when chosen.
    void ChoosePlatform(const std::string& name, int price);
    void ChooseCategory(const std::string& name, int price);
    void ChooseIcon(const std::string& path);
    void ChooseFocus(const std::string& name);

    int page() const { return page_; }
    int TotalCost() const; ///< platform price + category price, in wrapping 32-bit sums
    bool NameReady() const;

    static CreateApplication* Find(); ///< the wizard of the scene shown, or null

private:
    void ShowPage(int page);
    void Clear();
    int page_ = 0;
};
