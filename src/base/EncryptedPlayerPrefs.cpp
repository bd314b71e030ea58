// The checked store over the platform store of ie::services().prefs (looked up on every
// call, so a test or a second run can swap the store).
#include "base/EncryptedPlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/config.h"
#include "platform/services.h"
#include "protocol/md5.h"

namespace {

constexpr size_t kPrivateKeyLength = 20;
constexpr size_t kKeyLength = 8;

struct Secrets {
    bool configured = false;
    std::string privateKey;
    std::vector<std::string> keys;
};

Secrets& secrets() {
    static Secrets s;
    return s;
}

// Reused buffers: a getter called every frame allocates nothing once they have grown.
struct Scratch {
    std::string input;    ///< the text that is hashed
    std::string checkKey; ///< key + "_encryption_check"
    std::string usedKey;  ///< key + "_used_key"
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

bool IsAsciiAlnum(const std::string& s, size_t length) {
    return s.size() == length && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

void WarnOnce(bool& warned, const char* message) {
    if (warned) return;
    warned = true;
    std::fprintf(stderr, "EncryptedPlayerPrefs: %s\n", message);
}

// The platform store, or null (with one warning) when the class cannot work yet.
ie::IPrefsStore* Store() {
    static bool warnedConfig = false, warnedStore = false;
    if (!secrets().configured) {
        const ie::Config* config = ie::services().config;
        std::string error;
        if (!config || !EncryptedPlayerPrefs::Configure(*config, &error)) {
            WarnOnce(warnedConfig, "not configured (call Configure at start); values read as defaults and "
                                   "writes are dropped");
            return nullptr;
        }
    }
    ie::IPrefsStore* store = ie::services().prefs;
    if (!store) WarnOnce(warnedStore, "no platform store in services(); values read as defaults");
    return store;
}

const std::string& Companion(std::string& buffer, const std::string& key, const char* suffix) {
    buffer.assign(key);
    buffer.append(suffix);
    return buffer;
}

// type + "_" + privateKey + "_" + keys[index] + "_" + value, hashed into out.
void Digest(std::string_view type, int index, std::string_view value, char out[32]) {
    std::string& in = scratch().input;
    const Secrets& s = secrets();
    in.assign(type);
    in.push_back('_');
    in.append(s.privateKey);
    in.push_back('_');
    in.append(s.keys[static_cast<size_t>(index)]);
    in.push_back('_');
    in.append(value);
    ie::Md5Hex(in, out);
}

// Value texts into a caller's buffer; return the length used.
size_t IntText(int value, char* buf, size_t size) {
    return static_cast<size_t>(std::to_chars(buf, buf + size, value).ptr - buf);
}

size_t FloatText(float value, char* buf, size_t size) {
    const float scaled = std::floor(value * 1000.0f); // single precision, as the digest needs
    const char* text = nullptr;
    if (std::isnan(scaled)) text = "NaN";
    else if (std::isinf(scaled)) text = scaled > 0 ? "Infinity" : "-Infinity";
    else if (scaled == 0.0f) text = "0"; // -0 too: a zero has one text
    if (text) {
        size_t n = std::strlen(text);
        std::memcpy(buf, text, n);
        return n;
    }
    if (std::fabs(scaled) < 1e7f) return IntText(static_cast<int>(scaled), buf, size);
    // Seven significant digits, exponent form: 1.234568E+08.
    char* end = std::to_chars(buf, buf + size, static_cast<double>(scaled), std::chars_format::general, 7).ptr;
    std::replace(buf, end, 'e', 'E');
    return static_cast<size_t>(end - buf);
}

} // namespace

bool EncryptedPlayerPrefs::Configure(const ie::Config& config, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    auto where = [&](const char* key) {
        std::string source = config.Source(key);
        return source.empty() ? std::string("settings: ") : source + ": ";
    };
    if (!config.Has("prefs.privateKey") || config.IsList("prefs.privateKey"))
        return fail(where("prefs.privateKey") + "prefs.privateKey is missing");
    std::string privateKey = config.GetString("prefs.privateKey");
    if (!IsAsciiAlnum(privateKey, kPrivateKeyLength))
        return fail(where("prefs.privateKey") + "prefs.privateKey must be 20 ASCII letters and digits");
    if (!config.IsList("prefs.keys"))
        return fail(where("prefs.keys") + "prefs.keys must be a list of 5 texts");
    std::vector<std::string> keys = config.GetList("prefs.keys");
    if (keys.size() != static_cast<size_t>(kKeyCount))
        return fail(where("prefs.keys") + "prefs.keys must hold exactly 5 texts");
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!IsAsciiAlnum(keys[i], kKeyLength))
            return fail(where("prefs.keys") + "prefs.keys[" + std::to_string(i) +
                        "] must be 8 ASCII letters and digits");
    }
    Secrets& s = secrets();
    s.privateKey = std::move(privateKey);
    s.keys = std::move(keys);
    s.configured = true;
    return true;
}

bool EncryptedPlayerPrefs::IsConfigured() { return secrets().configured; }

void EncryptedPlayerPrefs::SetInt(const std::string& key, int value) {
    ie::IPrefsStore* store = Store();
    if (!store) return;
    char text[16];
    size_t n = IntText(value, text, sizeof text);
    store->SetInt(key, value);
    SaveEncryption(key, "int", std::string_view(text, n));
}

void EncryptedPlayerPrefs::SetFloat(const std::string& key, float value) {
    ie::IPrefsStore* store = Store();
    if (!store) return;
    char text[32];
    size_t n = FloatText(value, text, sizeof text);
    store->SetFloat(key, value);
    SaveEncryption(key, "float", std::string_view(text, n));
}

void EncryptedPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    ie::IPrefsStore* store = Store();
    if (!store) return;
    store->SetString(key, value);
    SaveEncryption(key, "string", value);
}

int EncryptedPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    ie::IPrefsStore* store = Store();
    if (!store) return defaultValue;
    int v = store->GetInt(key, 0);
    char text[16];
    size_t n = IntText(v, text, sizeof text);
    return CheckEncryption(key, "int", std::string_view(text, n)) ? v : defaultValue;
}

float EncryptedPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    ie::IPrefsStore* store = Store();
    if (!store) return defaultValue;
    float v = store->GetFloat(key, 0.0f);
    char text[32];
    size_t n = FloatText(v, text, sizeof text);
    return CheckEncryption(key, "float", std::string_view(text, n)) ? v : defaultValue;
}

std::string EncryptedPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    ie::IPrefsStore* store = Store();
    if (!store) return defaultValue;
    std::string v = store->GetString(key, "");
    return CheckEncryption(key, "string", v) ? v : defaultValue;
}

bool EncryptedPlayerPrefs::HasKey(const std::string& key) {
    ie::IPrefsStore* store = Store();
    return store && store->HasKey(key);
}

void EncryptedPlayerPrefs::DeleteKey(const std::string& key) {
    ie::IPrefsStore* store = Store();
    if (!store) return;
    store->DeleteKey(key);
    store->DeleteKey(Companion(scratch().checkKey, key, kCheckSuffix));
    store->DeleteKey(Companion(scratch().usedKey, key, kUsedKeySuffix));
}

void EncryptedPlayerPrefs::SaveEncryption(const std::string& key, std::string_view type, std::string_view value) {
    ie::IPrefsStore* store = Store();
    if (!store) return;
    ie::IRandom* random = ie::services().random;
    int index = random ? random->Range(0, kKeyCount - 1) : 0;
    if (index < 0 || index >= kKeyCount) index = 0; // a broken random source must not index out of range
    char digest[32];
    Digest(type, index, value, digest);
    store->SetString(Companion(scratch().checkKey, key, kCheckSuffix), std::string(digest, sizeof digest));
    store->SetInt(Companion(scratch().usedKey, key, kUsedKeySuffix), index);
}

bool EncryptedPlayerPrefs::CheckEncryption(const std::string& key, std::string_view type, std::string_view value) {
    ie::IPrefsStore* store = Store();
    if (!store) return false;
    int index = store->GetInt(Companion(scratch().usedKey, key, kUsedKeySuffix), 0);
    if (index < 0 || index >= kKeyCount) return false;
    // An absent check entry reads as "", which no digest equals: that is the "no entry" case.
    const std::string stored = store->GetString(Companion(scratch().checkKey, key, kCheckSuffix), "");
    char digest[32];
    if (stored.size() != sizeof digest) return false;
    Digest(type, index, value, digest);
    return std::memcmp(stored.data(), digest, sizeof digest) == 0;
}

std::string EncryptedPlayerPrefs::Md5(std::string_view text) { return ie::Md5Hex(text); }

std::string EncryptedPlayerPrefs::IntValueText(int value) {
    char text[16];
    return std::string(text, IntText(value, text, sizeof text));
}

std::string EncryptedPlayerPrefs::FloatValueText(float value) {
    char text[32];
    return std::string(text, FloatText(value, text, sizeof text));
}
