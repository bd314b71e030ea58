/*
 * Passes a chosen platform or category option, as name and price, to the wizard, and colours its
 * price label by whether the player can afford the game with it.
 */
#include "studio/AppCreateTurToogle.h"

#include "base/arith.h"
#include "base/wallet.h"
#include "kit/ui_kit.h"
#include "studio/CreateApplication.h"

void AppCreateTurToogle::Apply(CreateApplication& wizard) {
    if (platform) wizard.ChoosePlatform(PlatformOrCategory, Maliyeti);
    if (category) wizard.ChooseCategory(PlatformOrCategory, Maliyeti);
}

void AppCreateTurToogle::Update(float) {
    // The lookup repeats each frame until a wizard turns up.
    if (!wizard_) wizard_ = CreateApplication::Find();
    const CreateApplication* w = wizard_;
    if (!priceLabel || !w) return;
    // The game's cost with this option in place of the page's current choice.
    const int cost = platform ? WrapAdd(Maliyeti, w->CategoryMaliyet) : WrapAdd(w->PlatformMaliyet, Maliyeti);
    priceLabel->color = wallet::CanAffordMoney(static_cast<double>(cost)) ? ui::color::Money : ui::color::Bad;
}
