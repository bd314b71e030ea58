// What a bought row raises: the skills, the inbox space, the security percentage and the
// tolerance before jail, shared by the shop and the black market. Each effect reads its
// stored value, adds the amount (or sets it, for the clicker and spam-filter strengths),
// keeps it in its field and stores it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// In the order a row's effects apply.
enum class ShopEffect {
    charspeed, GameDevSkill, WebDesignSkill, ModellingSkill, HackSkill, DesignSkill, ManagementSkill,
    MarketingSkill, EmailBoxSkill, Security, HackYakalanSkill, AutoClickSkill, SpamFilterSkill, Count
};

using EffectList = std::vector<std::pair<ShopEffect, int>>;

namespace effects {

const char* Name(ShopEffect e); ///< its name in the content files ("webDesign")
std::optional<ShopEffect> FromName(std::string_view name);
bool SetsRatherThanAdds(ShopEffect e);
void Apply(ShopEffect e, int amount);
void ApplyAll(const EffectList& list); ///< in the list's order
const std::string& Words(ShopEffect e); ///< what it raises ("Web design"), in the player's language
std::string Describe(const EffectList& list); ///< "+2 Web design", one line each

} // namespace effects
