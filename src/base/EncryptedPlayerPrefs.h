// The checked store: every value is written with a digest that binds it to its key, its
// type and a private key, so a value edited outside the game reads as the caller's default.
// The value itself stays plain in the platform store; this detects edits, it hides nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ie {
class Config;
class IPrefsStore;
}

class EncryptedPlayerPrefs {
public:
    // Takes "prefs.privateKey" (20 ASCII letters and digits) and the list "prefs.keys"
    // (5 texts of 8 ASCII letters and digits) from the settings. Called once at start; on a
    // bad setting *error names it (never its value) and the class stays as it was.
    // If never called, the first use configures from ie::services().config.
    static bool Configure(const ie::Config& config, std::string* error);
    static bool IsConfigured();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);   ///< the value entry only; nothing is checked
    static void DeleteKey(const std::string& key); ///< the value and both companion entries

    // Writes the digest of value and the index of the secret key used, drawn at random.
    static void SaveEncryption(const std::string& key, std::string_view type, std::string_view value);
    static bool CheckEncryption(const std::string& key, std::string_view type, std::string_view value);

    static std::string Md5(std::string_view text); ///< 32 lowercase hex characters

    // The value texts that enter the digest: "-5"; floor(v * 1000) as "1500" or "1.234568E+08".
    static std::string IntValueText(int value);
    static std::string FloatValueText(float value);

    static constexpr const char* kCheckSuffix = "_encryption_check";
    static constexpr const char* kUsedKeySuffix = "_used_key";
    static constexpr int kKeyCount = 5;
};
