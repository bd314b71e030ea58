#include "base/Player.h"

#include "platform/field_registry.h"

int Player::charspeed = 0;
int Player::GameDevSkill = 0;
int Player::WebDesignSkill = 0;
int Player::ModellingSkill = 0;
int Player::HackSkill = 0;
int Player::DesignSkill = 0;
int Player::ManagementSkill = 0;
int Player::MarketinSkill = 0;
int Player::AutoClickerSkill = 0;
int Player::SpamFilterSkill = 0;

void Player::ResetStatics() {
    charspeed = 0;
    GameDevSkill = 0;
    WebDesignSkill = 0;
    ModellingSkill = 0;
    HackSkill = 0;
    DesignSkill = 0;
    ManagementSkill = 0;
    MarketinSkill = 0;
    AutoClickerSkill = 0;
    SpamFilterSkill = 0;
}

IE_FIELD(Player, charspeed);
IE_FIELD(Player, GameDevSkill);
IE_FIELD(Player, WebDesignSkill);
IE_FIELD(Player, ModellingSkill);
IE_FIELD(Player, HackSkill);
IE_FIELD(Player, DesignSkill);
IE_FIELD(Player, ManagementSkill);
IE_FIELD(Player, MarketinSkill);
IE_FIELD(Player, AutoClickerSkill);
IE_FIELD(Player, SpamFilterSkill);
