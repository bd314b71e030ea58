#include "scenes/game_content.h"

#include "core/GunUpgrade.h"
#include "freelancers/freelancers.h"
#include "mail/Emailinbox.h"
#include "mining/mining.h"
#include "shop/shop.h"

bool LoadGameContent(std::string* error) {
    // Each subsystem checks its own file; the first problem stops the start.
    return GunUpgrade::LoadContent(error) && Emailinbox::LoadContent(error) && LoadMiningContent(error) &&
           LoadShopContent(error) && freelancers::LoadContent(error);
}
