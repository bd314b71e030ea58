/*
 * Turns a shop or black-market effect into a change of the player's state and into the text that
 * shows it. Both tables here are indexed by ShopEffect's numeric value, so their rows have to
 * follow the enum's order. Apply finds its row, works out the new value from the stored key, then
 * writes it to the live field and back to the key. Describe builds its lines from the same
 * set-or-add flag, so the text agrees with what Apply does.
 */
#include "base/purchase_effects.h"

#include <array>

#include "base/EmailinboxState.h"
#include "base/GameManagerState.h"
#include "base/Player.h"
#include "base/arith.h"
#include "base/local_texts.h"
#include "base/stored_keys.h"

namespace {

constexpr size_t kCount = static_cast<size_t>(ShopEffect::Count);

struct EffectRow {
    const char* name; ///< in the content files
    const keys::IntKey* key;
    int* field; ///< null: stored only
    bool sets;
};
const std::array<EffectRow, kCount>& Rows() {
    // A swapped row still compiles and would raise the wrong skill.
    static const std::array<EffectRow, kCount> rows{{
        {"charspeed", &keys::CharSpeed, &Player::charspeed, false},
        {"gameDev", &keys::GameDevSkill, &Player::GameDevSkill, false},
        {"webDesign", &keys::WebDesignSkill, &Player::WebDesignSkill, false},
        {"modelling", &keys::ModellingSkill, &Player::ModellingSkill, false},
        {"hack", &keys::HackSkill, &Player::HackSkill, false},
        {"design", &keys::DesignSkill, &Player::DesignSkill, false},
        {"management", &keys::ManagementSkill, &Player::ManagementSkill, false},
        {"marketing", &keys::MarketingSkill, &Player::MarketinSkill, false},
        {"emailBox", &keys::EkstraEmail, &EmailinboxState::ekstraemail, false},
        {"security", &keys::SecurityYuzde, &GameManagerState::Securityyuzdesi, false},
        {"jailProtection", &keys::HackYakalanma, nullptr, false},
        {"autoClick", &keys::ktoMachines, &Player::AutoClickerSkill, true},
        {"spamFilter", &keys::Sm4ilsF1lt3r, &Player::SpamFilterSkill, true},
    }};
    return rows;
}

const EffectRow& Row(ShopEffect e) { return Rows()[static_cast<size_t>(e)]; }

// Columns are English, Russian, Turkish and Spanish. The protection text starts with its percent
// sign because Describe puts the amount before it, as in "+5 % Protection".
constexpr TextRow kWords[] = {
    {"Speed", "Скорость", "Hız", "Velocidad"},
    {"Game dev", "Разработка игр", "Oyun geliştirme", "Desarrollo de juegos"},
    {"Web design", "Веб-дизайн", "Web tasarım", "Diseño web"},
    {"3D modelling", "3D-моделирование", "3D modelleme", "Modelado 3D"},
    {"Security skill", "Защита сети", "Ağ güvenliği", "Seguridad de red"},
    {"2D design", "2D-дизайн", "2D tasarım", "Diseño 2D"},
    {"Management", "Управление", "Yönetim", "Gestión"},
    {"Marketing", "Маркетинг", "Pazarlama", "Marketing"},
    {"Inbox space", "Место в ящике", "Gelen kutusu yeri", "Espacio en bandeja"},
    {"% Protection", "% Защиты", "% Koruma", "% Protección"},
    {"Hide from police", "Скрытность", "Polisten saklanma", "Ocultarse de la policía"},
    {"Auto clicks", "Автоклики", "Otomatik tık", "Clics automáticos"},
    {"Spam filter", "Спам-фильтр", "Spam filtresi", "Filtro de spam"},
};
static_assert(std::size(kWords) == kCount, "one text per effect");

} // namespace

namespace effects {

const char* Name(ShopEffect e) { return Row(e).name; }

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<ShopEffect> FromName(std::string_view name) {
    for (size_t i = 0; i < kCount; ++i)
        if (name == Rows()[i].name) return static_cast<ShopEffect>(i);
    return std::nullopt;
}

bool SetsRatherThanAdds(ShopEffect e) { return Row(e).sets; }

void Apply(ShopEffect e, int amount) {
    const EffectRow& row = Row(e);
    // The sum starts from the stored value, not the live field. With 3 stored and an amount of 2,
    // webDesign becomes 5 but autoClick becomes 2.
    const int value = row.sets ? amount : WrapAdd(row.key->Get(), amount);
    // jailProtection has no field, so only its key changes.
    if (row.field) *row.field = value;
    row.key->Set(value);
}

void ApplyAll(const EffectList& list) {
    // An effect listed twice adds up, or for a setting effect the last amount stays.
    for (const auto& [effect, amount] : list) Apply(effect, amount);
}

const std::string& Words(ShopEffect e) { return LocalText<kWords>(e); }

std::string Describe(const EffectList& list) {
    std::string text;
    for (const auto& [effect, amount] : list) {
        // The break goes before each line but the first, so an empty list gives empty text.
        if (!text.empty()) text += "\n";
        text += (SetsRatherThanAdds(effect) ? "" : "+") + std::to_string(amount) + " " + Words(effect);
    }
    return text;
}

} // namespace effects
