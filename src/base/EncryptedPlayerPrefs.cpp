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

// privateKey and keys may be used only while configured is true. Digest indexes keys without a
// check of its own, so each path to it passes through Store() first.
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

// One set of buffers serves every call and has no lock, so calls into this class must not overlap
// on different threads.
Scratch& scratch() {
    static Scratch s;
    return s;
}

bool IsAsciiAlnum(const std::string& s, size_t length) {
    return s.size() == length && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// The flag belongs to the caller, so each kind of message has its own and is printed once per
// process, however often the condition returns.
void WarnOnce(bool& warned, const char* message) {
    if (warned) return;
    warned = true;
    std::fprintf(stderr, "EncryptedPlayerPrefs: %s\n", message);
}

// The platform store, or null (with one warning) when the class cannot work yet.
ie::IPrefsStore* Store() {
    static bool warnedConfig = false, warnedStore = false;
    // Until a configuration succeeds, each call tries again, so settings that arrive late still
    // take effect; only the warning is limited to one.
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

// assign keeps the buffer's capacity. The returned reference is good until the same buffer is used
// again, which is why the two companion keys have separate buffers.
const std::string& Companion(std::string& buffer, const std::string& key, const char* suffix) {
    buffer.assign(key);
    buffer.append(suffix);
    return buffer;
}

// type + "_" + privateKey + "_" + keys[index] + "_" + value, hashed into out.
void Digest(std::string_view type, int index, std::string_view value, char out[32]) {
    // For the int 5 with index 2 the hashed text is "int_" + privateKey + "_" + keys[2] + "_5".
    // value must not view this buffer, because assign overwrites it first; index must already be
    // within keys.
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
    // to_chars writes no terminator, so the returned length is the only end of the text. The
    // longest int, "-2147483648", takes 11 characters.
    return static_cast<size_t>(std::to_chars(buf, buf + size, value).ptr - buf);
}

size_t FloatText(float value, char* buf, size_t size) {
    // floor goes towards minus infinity: 1.2345 gives 1234 and -0.0015 gives -2. Reads and writes
    // must both come through here, or digests of the same value would differ.
    const float scaled = std::floor(value * 1000.0f); // single precision, as the digest needs
    const char* text = nullptr;
    // The non-finite cases come before the int cast below, which is undefined for them. A finite
    // value can land here too: 1e36 times 1000 overflows a float and becomes "Infinity".
    if (std::isnan(scaled)) text = "NaN";
    else if (std::isinf(scaled)) text = scaled > 0 ? "Infinity" : "-Infinity";
    else if (scaled == 0.0f) text = "0"; // -0 too: a zero has one text
    if (text) {
        size_t n = std::strlen(text);
        std::memcpy(buf, text, n);
        return n;
    }
    // Below 1e7 a whole float is exact and fits an int, so the cast loses nothing: 9999.5 gives
    // "9999500".
    if (std::fabs(scaled) < 1e7f) return IntText(static_cast<int>(scaled), buf, size);
    // Seven significant digits, exponent form: 1.234568E+08.
    char* end = std::to_chars(buf, buf + size, static_cast<double>(scaled), std::chars_format::general, 7).ptr;
    // From 1e7 up, seven digits of precision always select the exponent form, which to_chars
    // writes with a small e: 10000.0 scales to 1e7 and ends as "1E+07".
    std::replace(buf, end, 'e', 'E');
    return static_cast<size_t>(end - buf);
}

// Draws the secret key for a write and hashes with it; returns its index.
int NewDigest(std::string_view type, std::string_view value, char digest[32]) {
    ie::IRandom* random = ie::services().random;
    // Without a random source every write uses key 0. Reading still works, since the index is
    // stored beside the digest.
    int index = random ? random->Range(0, EncryptedPlayerPrefs::kKeyCount - 1) : 0;
    if (index < 0 || index >= EncryptedPlayerPrefs::kKeyCount) index = 0; // a broken random source must not index out of range
    Digest(type, index, value, digest);
    return index;
}

// The value, its digest and its key index, written as one entry.
void Save(const std::string& key, ie::PrefsValueRef value, std::string_view type, std::string_view text) {
    // text must be the digest form of the same value: the store receives value in its own type,
    // while the getters rebuild text from it to compare.
    ie::IPrefsStore* store = Store();
    if (!store) return;
    char digest[32];
    int index = NewDigest(type, text, digest);
    store->SetChecked(key, value, std::string_view(digest, sizeof digest), index);
}

// Whether the stored digest is the one of value under the stored key index. An absent
// digest reads as "", which no digest equals.
bool Matches(const ie::PrefsCheckedRead& entry, std::string_view type, std::string_view value) {
    // The index and digest come from the store, so they are checked before use: the index selects
    // an element of keys in Digest, and memcmp reads 32 bytes.
    if (entry.keyIndex < 0 || entry.keyIndex >= EncryptedPlayerPrefs::kKeyCount || entry.digest.size() != 32) return false;
    char digest[32];
    Digest(type, entry.keyIndex, value, digest);
    return std::memcmp(entry.digest.data(), digest, sizeof digest) == 0;
}

} // namespace

bool EncryptedPlayerPrefs::Configure(const ie::Config& config, std::string* error) {
    // error may be null. The lambda returns false so that each failed check can report and leave
    // in one statement.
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
    // The settings are gathered in locals and reach the shared Secrets only after the last check,
    // so a failure halfway cannot mix old and new keys.
    std::string privateKey = config.GetString("prefs.privateKey");
    if (!IsAsciiAlnum(privateKey, kPrivateKeyLength))
        return fail(where("prefs.privateKey") + "prefs.privateKey must be 20 ASCII letters and digits");
    if (!config.IsList("prefs.keys"))
        return fail(where("prefs.keys") + "prefs.keys must be a list of 5 texts");
    std::vector<std::string> keys = config.GetList("prefs.keys");
    // The count must be exact because stored indexes from 0 to kKeyCount - 1 are used on keys
    // directly.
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

// Only reports the flag; unlike Store(), it does not try to configure.
bool EncryptedPlayerPrefs::IsConfigured() { return secrets().configured; }

void EncryptedPlayerPrefs::SetInt(const std::string& key, int value) {
    char text[16];
    Save(key, value, "int", std::string_view(text, IntText(value, text, sizeof text)));
}

// The store gets the unrounded float; scaling and flooring affect the digest text alone.
void EncryptedPlayerPrefs::SetFloat(const std::string& key, float value) {
    char text[32];
    Save(key, value, "float", std::string_view(text, FloatText(value, text, sizeof text)));
}

void EncryptedPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    // A string is its own digest text, so the same characters are stored and hashed.
    Save(key, std::string_view(value), "string", value);
}

int EncryptedPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    ie::IPrefsStore* store = Store();
    if (!store) return defaultValue;
    ie::PrefsCheckedRead entry = store->GetChecked(key);
    // get_if gives null when the entry holds another type, so a stored float is never
    // reinterpreted as an int.
    const int* stored = entry.value ? std::get_if<int>(entry.value) : nullptr;
    int v = stored ? *stored : 0; // another type reads as an absent int
    char text[16];
    // The digest decides, not the presence of a value. For an absent key v is 0 but the digest is
    // empty, so GetInt(key, 7) returns 7; a 0 written by SetInt matches and returns 0.
    return Matches(entry, "int", std::string_view(text, IntText(v, text, sizeof text))) ? v : defaultValue;
}

float EncryptedPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    ie::IPrefsStore* store = Store();
    if (!store) return defaultValue;
    ie::PrefsCheckedRead entry = store->GetChecked(key);
    // An int entry read here becomes 0.0, and its digest was made with the type "int", so the
    // check fails and the default is returned.
    const float* stored = entry.value ? std::get_if<float>(entry.value) : nullptr;
    float v = stored ? *stored : 0.0f;
    char text[32];
    return Matches(entry, "float", std::string_view(text, FloatText(v, text, sizeof text))) ? v : defaultValue;
}

std::string EncryptedPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    ie::IPrefsStore* store = Store();
    if (!store) return defaultValue;
    ie::PrefsCheckedRead entry = store->GetChecked(key);
    const std::string* stored = entry.value ? std::get_if<std::string>(entry.value) : nullptr;
    // The stored text is only viewed for the check and is copied once it has matched.
    std::string_view v = stored ? std::string_view(*stored) : std::string_view();
    return Matches(entry, "string", v) ? std::string(v) : defaultValue;
}

bool EncryptedPlayerPrefs::HasKey(const std::string& key) {
    ie::IPrefsStore* store = Store();
    // True means an entry exists, yet a getter may still return its default when the digest does
    // not match. Without a usable store the answer is false.
    return store && store->HasKey(key);
}

void EncryptedPlayerPrefs::DeleteKey(const std::string& key) {
    ie::IPrefsStore* store = Store();
    if (!store) return;
    store->DeleteKey(key);
    // The companions go with the value, so a digest written by SaveEncryption does not outlive it.
    store->DeleteKey(Companion(scratch().checkKey, key, kCheckSuffix));
    store->DeleteKey(Companion(scratch().usedKey, key, kUsedKeySuffix));
}

// Writes the digest and index as two entries of their own and leaves the value entry alone, unlike
// Save. type and value must have the form the getters use, such as "float" with FloatValueText's
// result.
void EncryptedPlayerPrefs::SaveEncryption(const std::string& key, std::string_view type, std::string_view value) {
    ie::IPrefsStore* store = Store();
    if (!store) return;
    char digest[32];
    int index = NewDigest(type, value, digest);
    store->SetString(Companion(scratch().checkKey, key, kCheckSuffix), std::string(digest, sizeof digest));
    store->SetInt(Companion(scratch().usedKey, key, kUsedKeySuffix), index);
}

// Hashes the value the caller passes, not the stored one; from the entry it uses only the digest
// and key index.
bool EncryptedPlayerPrefs::CheckEncryption(const std::string& key, std::string_view type, std::string_view value) {
    ie::IPrefsStore* store = Store();
    return store && Matches(store->GetChecked(key), type, value);
}

// Hashes the text alone, with no type, private key or listed key added.
std::string EncryptedPlayerPrefs::Md5(std::string_view text) { return ie::Md5Hex(text); }

// Shares IntText with the setters and getters, so the result can be passed to SaveEncryption or
// CheckEncryption as the value.
std::string EncryptedPlayerPrefs::IntValueText(int value) {
    char text[16];
    return std::string(text, IntText(value, text, sizeof text));
}

// The same scaled text that SetFloat hashes, so 1.5 gives "1500", not "1.5".
std::string EncryptedPlayerPrefs::FloatValueText(float value) {
    char text[32];
    return std::string(text, FloatText(value, text, sizeof text));
}
