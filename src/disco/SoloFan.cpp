/*
 * Refreshes the fan and money labels from GameManager every frame, assigning a text only when it
 * differs; MoneyText chooses between the plain and the shortened form.
 */
#include "disco/SoloFan.h"

#include <cmath>
#include <cstdio>

#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/ShortScaleString.h"
#include "platform/widgets.h"

std::string SoloFan::MoneyText(double money) {
    if (!std::isfinite(money)) return "0";
    if (money <= 1000000.0) {
        // The default decimal form: "1234", "1234.5", "-80".
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", money);
        return text;
    }
    // The dot formatter takes whole amounts only: the cents do not change the short form.
    std::string dotted;
    // The bound stays below the unsigned 64-bit maximum of about 1.84e19, so the cast cannot
    // overflow; larger amounts leave dotted empty.
    if (money < 1.8e19) dotted = ExtensionMethod::formatStringWithDot(std::to_string(static_cast<unsigned long long>(money)));
    if (dotted.empty()) return ShortScaleString::parseDouble(money, 3, 1000000.0); // past every cut
    // The largest threshold comes first, since amounts above 1e12 also pass the 1e9 test.
    if (money > 1e12) return dotted.substr(0, 4) + " T";
    if (money > 1e9) return dotted.substr(0, 4) + " B";
    return dotted.substr(0, 5) + " M";
}

void SoloFan::Update(float) {
    if (_fan) {
        std::string fans = std::to_string(GameManager::Fan);
        if (_fan->text != fans) _fan->text = fans;
    }
    if (_para) {
        std::string money = "$" + MoneyText(GameManager::_Para);
        if (_para->text != money) _para->text = money;
    }
}
