/*
 * Switches the shop between its pages and keeps the header's balances current. Tab handlers and
 * the initial call in Start both go through Show, so page visibility and tab colours change
 * together. The header is a separate behaviour that compares its labels with the balances on each
 * update.
 */
#include "shop/MarketSelections.h"

#include <algorithm>
#include <cmath>

#include "base/arith.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "kit/ui_kit.h"
#include "shop/shop_format.h"

void MarketSelections::Start() {
    for (int k = 0; k < kPages; ++k)
        if (tabs[static_cast<size_t>(k)]) tabs[static_cast<size_t>(k)]->onClick = [this, k] {
            // k is captured by value, so each tab keeps its own index; pages count from 1, hence k
            // + 1.
            SoundManager::Click();
            Show(k + 1);
        };
    Show(1);
}

void MarketSelections::Show(int page) {
    sayfa = page;
    for (int k = 0; k < kPages; ++k) {
        const bool shown = k + 1 == page;
        if (pages[static_cast<size_t>(k)]) pages[static_cast<size_t>(k)]->SetActive(shown);
        if (ie::Button* tab = tabs[static_cast<size_t>(k)]) tab->color = shown ? ui::color::Accent : ui::color::PanelAlt;
        if (ie::Button* tab = tabs[static_cast<size_t>(k)])
            if (ie::Label* l = ui::ButtonLabel(*tab->node)) l->color = shown ? ui::color::TextOnDark : ui::color::Text;
    }
}

// Fractions are cut, not rounded: 999999.9 gives "999999". Exactly 1000000 still takes the plain
// form.
std::string GenelShoppingRules::MoneyText(double money) {
    const int64_t whole = SaturateToInt64(std::trunc(money));
    if (money <= 1000000.0) return std::to_string(whole);
    // Just above a million the whole part can be 1,000,000 itself: it is cut all the same.
    return ScaledDotted(std::max<int64_t>(whole, 1000001), {}).value_or("");
}

void GenelShoppingRules::Update(float) {
    if (PARA) {
        std::string t = "$" + MoneyText(GameManager::_Para);
        // The label is assigned only when its text differs from the new one.
        if (PARA->text != t) PARA->text = std::move(t);
    }
    if (BTC) {
        std::string t = std::to_string(GameManager::_Crystal);
        if (BTC->text != t) BTC->text = std::move(t);
    }
}
