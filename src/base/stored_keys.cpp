/*
 * Carries each key kind's reads and writes to EncryptedPlayerPrefs. Ints, floats and strings pass
 * straight through, flags travel as ints, and money and counts travel as decimal text that is
 * parsed on reading. The Key templates in the header reach the store through these functions, so a
 * change of format here affects every key of that kind.
 */
#include "base/stored_keys.h"

#include "base/EncryptedPlayerPrefs.h"
#include "base/game_state.h"

namespace keys {

using P = EncryptedPlayerPrefs;

int IntKind::Read(const std::string& key, int fallback) { return P::GetInt(key, fallback); }
void IntKind::Write(const std::string& key, int value) { P::SetInt(key, value); }
float FloatKind::Read(const std::string& key, float fallback) { return P::GetFloat(key, fallback); }
void FloatKind::Write(const std::string& key, float value) { P::SetFloat(key, value); }
std::string TextKind::Read(const std::string& key, const char* fallback) { return P::GetString(key, fallback); }
void TextKind::Write(const std::string& key, const std::string& value) { P::SetString(key, value); }

// An absent or tampered text reads as empty: then the fallback; unparsable text reads as 0.
double MoneyKind::Read(const std::string& key, double fallback) {
    const std::string text = P::GetString(key);
    // Only empty text takes the fallback: a stored "0" is not empty and reads as 0, even where the
    // fallback is -1.
    return text.empty() ? fallback : ParseMoneyText(text);
}
void MoneyKind::Write(const std::string& key, double value) { WriteMoney(key, value); }
int64_t CountKind::Read(const std::string& key, int64_t fallback) {
    const std::string text = P::GetString(key);
    return text.empty() ? fallback : ParseInt64Text(text);
}
void CountKind::Write(const std::string& key, int64_t value) { WriteInt64(key, value); }
// The fallback is turned into 1 or 0 first, so an absent flag passes the same comparison as a
// stored one.
bool FlagKind::Read(const std::string& key, bool fallback) { return P::GetInt(key, fallback ? 1 : 0) == 1; }
void FlagKind::Write(const std::string& key, bool value) { P::SetInt(key, value ? 1 : 0); }

bool HasKey(const std::string& text) { return P::HasKey(text); }
void DeleteKey(const std::string& text) { P::DeleteKey(text); }

// The pointer returned refers to a program-long constant, so callers need not free it.
const IntKey* SkillKey(const std::string& text) {
    static constexpr const IntKey* kSkills[] = {&GameDevSkill, &WebDesignSkill, &ModellingSkill, &DesignSkill,
                                                 &ManagementSkill, &MarketingSkill, &HackSkill};
    for (const IntKey* skill : kSkills)
        if (text == skill->Text()) return skill;
    return nullptr;
}

} // namespace keys
