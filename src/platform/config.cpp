// Settings loading. JSON objects are flattened into dotted keys ("prefs.privateKey"); arrays
// of texts become lists; numbers and booleans are kept as their text.
#include "platform/config.h"

#include <unistd.h>
#include <pwd.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/json_text.h"

namespace ie {
namespace {

using json = nlohmann::json;

// Turns JSON settings text into flat maps of strings keyed by dotted path, and answers typed
// lookups from them. Load empties the maps, then runs LoadText on the defaults and on the user's
// file; LoadText parses, flattens into a scratch FlatSettings, checks that against what is already
// held and then merges, so later text wins key by key. Set writes on top of that and has to come
// after Load, which would wipe it. Values stay text until GetInt, GetDouble or GetBool parse them,
// and text that does not parse gives the caller's fallback.
struct FlatSettings {
    std::map<std::string, std::string> values;
    std::map<std::string, std::vector<std::string>> lists;
};

// Recurses with the dotted path so far in prefix, and each leaf writes one entry: {"prefs":
// {"port": 5}} ends as values["prefs.port"] = "5". On failure out may already hold part of the
// tree, so the caller must throw it away. An empty object leaves no key behind.
bool Flatten(const json& j, const std::string& prefix, const std::string& source, FlatSettings* out,
             std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = source + ": " + what;
        return false;
    };
    switch (j.type()) {
    case json::value_t::object:
        for (const auto& [name, child] : j.items()) {
            // A dot inside a name would make {"a.b": 1} and {"a": {"b": 1}} the same key, and the
            // parent and child checks in LoadText rely on dots marking levels.
            if (name.empty() || name.find('.') != std::string::npos)
                return fail("setting name \"" + prefix + name + "\" must be non-empty and contain no dot");
            if (!Flatten(child, prefix.empty() ? name : prefix + "." + name, source, out, error)) return false;
        }
        return true;
    case json::value_t::array: {
        std::vector<std::string> list;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_string())
                return fail(prefix + "[" + std::to_string(i) + "] must be a text (a list of texts is expected)");
            list.push_back(j[i].get<std::string>());
        }
        // An empty array is stored too, so the key still counts as a list and Set will split its
        // value at commas.
        out->lists[prefix] = std::move(list);
        return true;
    }
    case json::value_t::string: out->values[prefix] = j.get<std::string>(); return true;
    case json::value_t::boolean: out->values[prefix] = j.get<bool>() ? "true" : "false"; return true;
    case json::value_t::number_integer: out->values[prefix] = std::to_string(j.get<int64_t>()); return true;
    case json::value_t::number_unsigned: out->values[prefix] = std::to_string(j.get<uint64_t>()); return true;
    // dump writes enough digits to read the same number back, where std::to_string would stop at
    // six decimals and turn 1e-7 into 0.000000. It keeps the fraction of 5.0, which GetInt allows
    // for.
    case json::value_t::number_float: out->values[prefix] = j.dump(); return true;
    case json::value_t::null: out->values.erase(prefix); return true; // null unsets
    default: return fail(prefix + " has a value of an unsupported kind");
    }
}

// True when some key of the map starts with prefix + ".".
template <class Map> bool HasChildren(const Map& map, const std::string& prefix) {
    // The map is sorted, so the first key not below "a." is a child of "a" if there is one at all.
    // The added dot keeps "ab" from passing as a child of "a".
    std::string p = prefix + ".";
    auto it = map.lower_bound(p);
    return it != map.end() && it->first.compare(0, p.size(), p) == 0;
}

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail flag on ss, not on in, so it counts as read and gives an empty
    // text.
    if (in.bad()) return false;
    *text = ss.str();
    return true;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An unset or empty HOME falls back to the user's entry in the password database, and then to the
// current folder.
std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// With XDG_DATA_HOME=/srv/d, DataDir gives /srv/d/inbox-empire; unset, empty or relative, it gives
// .local/share/inbox-empire under the home folder. This builds the path and does not create the
// folder.
std::string XdgDir(const char* var, const char* fallbackUnderHome) {
    const char* v = std::getenv(var);
    // XDG says relative values are invalid and must be ignored.
    std::string base = (v && v[0] == '/') ? std::string(v) : HomeDir() + "/" + fallbackUnderHome;
    return base + "/inbox-empire";
}

std::string ExecutableDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    // readlink writes no terminator, so the string is built from the length it returned.
    std::string exe(buf, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

// The environment wins, then the build's own folder if it is still there, then a folder
// beside the binary (an installed copy).
std::string DataFolder(const char* envVar, const char* builtIn, const char* besideBinary) {
    // Taken as given, with no test that the folder exists: a mistyped path is used as it is
    // instead of quietly falling back to another folder.
    if (const char* v = std::getenv(envVar); v && *v) return v;
    if (IsDirectory(builtIn)) return builtIn;
    return ExecutableDir() + "/" + besideBinary;
}

} // namespace

// Also drops what earlier LoadText and Set calls left. If the user's file is the one that fails,
// the defaults stay loaded, because a failed LoadText changes nothing.
bool Config::Load(const std::string& defaultsPath, const std::string& userPath, std::string* error) {
    values_.clear();
    lists_.clear();
    sources_.clear();
    std::string text;
    if (!ReadFile(defaultsPath, &text)) {
        if (error) *error = defaultsPath + ": the default settings file is missing or unreadable";
        return false;
    }
    if (!LoadText(text, defaultsPath, error)) return false;
    if (userPath.empty()) return true;
    struct stat st;
    // If stat fails, there is taken to be no user file. One that exists but cannot be opened is an
    // error, so that the user's settings are not ignored without a word.
    if (stat(userPath.c_str(), &st) != 0) return true; // no user file: defaults only
    if (!ReadFile(userPath, &text)) {
        if (error) *error = userPath + ": the settings file cannot be read";
        return false;
    }
    return LoadText(text, userPath, error);
}

bool Config::LoadText(const std::string& jsonText, const std::string& sourceName, std::string* error) {
    json j;
    std::string problem;
    if (!ParseJsonText(jsonText, &j, &problem)) {
        if (error) *error = sourceName + ": " + problem;
        return false;
    }
    // A bare text or array at the top would otherwise be stored under the empty key.
    if (!j.is_object()) {
        if (error) *error = sourceName + ": the settings must be a JSON object";
        return false;
    }
    FlatSettings flat;
    if (!Flatten(j, "", sourceName, &flat, error)) return false;

    // Check every override against what it replaces before changing anything.
    auto conflict = [&](const std::string& key, const char* what) {
        if (error) *error = sourceName + ": " + key + " " + what;
        return false;
    };
    // A value may replace a value, but not a list or a whole group. If "prefs.port" is held,
    // {"prefs": 3} is refused; otherwise "prefs" and "prefs.port" would both be set, which no JSON
    // object can express.
    for (const auto& [key, value] : flat.values) {
        if (lists_.count(key)) return conflict(key, "must be a list of texts");
        if (HasChildren(values_, key) || HasChildren(lists_, key)) return conflict(key, "must be an object");
    }
    for (const auto& [key, list] : flat.lists) {
        if (values_.count(key)) return conflict(key, "must be a single value, not a list");
        if (HasChildren(values_, key) || HasChildren(lists_, key)) return conflict(key, "must be an object");
    }
    // The same conflict seen from below: for "a.b.c" this tests "a" and then "a.b", either of
    // which may already hold a value or list that cannot also have children.
    auto checkParents = [&](const std::string& key) {
        for (size_t dot = key.find('.'); dot != std::string::npos; dot = key.find('.', dot + 1)) {
            std::string parent = key.substr(0, dot);
            if (values_.count(parent) || lists_.count(parent)) return conflict(parent, "must be a single value");
        }
        return true;
    };
    for (const auto& kv : flat.values)
        if (!checkParents(kv.first)) return false;
    for (const auto& kv : flat.lists)
        if (!checkParents(kv.first)) return false;

    // Keys this text does not mention keep their earlier value and source, so a user file needs
    // just the settings it changes.
    for (auto& [key, value] : flat.values) {
        values_[key] = std::move(value);
        sources_[key] = sourceName;
    }
    for (auto& [key, list] : flat.lists) {
        // A list replaces the earlier one whole; elements are not merged.
        lists_[key] = std::move(list);
        sources_[key] = sourceName;
    }
    return true;
}

// The kind already loaded decides how the text is read: a known list is split, while an unknown
// key becomes a single value, commas included.
void Config::Set(const std::string& key, const std::string& value) {
    sources_[key] = "--set " + key;
    auto list = lists_.find(key);
    if (list == lists_.end()) {
        values_[key] = value;
        return;
    }
    list->second.clear();
    // An empty text empties the list; the loop below would have stored one empty element instead.
    if (value.empty()) return;
    size_t start = 0;
    // Empty pieces and spaces are kept: "a,,b" gives "a", "" and "b", and "a, b" gives "a" and "
    // b".
    for (;;) {
        size_t comma = value.find(',', start);
        list->second.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

bool Config::Has(const std::string& key) const { return values_.count(key) || lists_.count(key); }

bool Config::IsList(const std::string& key) const { return lists_.count(key) != 0; }

std::string Config::Source(const std::string& key) const {
    auto it = sources_.find(key);
    return it == sources_.end() ? std::string() : it->second;
}

std::vector<std::string> Config::Keys() const {
    std::vector<std::string> keys;
    for (const auto& kv : values_) keys.push_back(kv.first);
    for (const auto& kv : lists_) keys.push_back(kv.first);
    // Each map is in order by itself, but the two runs still have to be merged. LoadText and Set
    // keep a key in one map or the other, so there are no duplicates to remove.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string Config::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

// The whole text has to be a number: "12" gives 12 and "12px" the fallback. A list key is not in
// values_, so it gives the fallback too.
int Config::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& s = it->second;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc() && end == s.data() + s.size()) return v;
    // "5.0" from a JSON number written with a fraction still names a whole number.
    double d = GetDouble(key, std::numeric_limits<double>::quiet_NaN());
    // GetDouble was given NaN as its fallback, so text that is no number fails isfinite. The range
    // test must come before the cast, since casting a double that does not fit an int is
    // undefined: "3000000000" gives the fallback.
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
        return static_cast<int>(d);
    return fallback;
}

// from_chars ignores the locale, so "0.5" reads the same where the decimal sign is a comma.
double Config::GetDouble(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& s = it->second;
    double v = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return (ec == std::errc() && end == s.data() + s.size()) ? v : fallback;
}

// Matches exact lower-case words, so "True" gives the fallback. A JSON true or a JSON 1 works as
// well, since both are stored as text.
bool Config::GetBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& s = it->second;
    if (s == "true" || s == "1" || s == "yes" || s == "on") return true;
    if (s == "false" || s == "0" || s == "no" || s == "off") return false;
    return fallback;
}

std::vector<std::string> Config::GetList(const std::string& key) const {
    auto it = lists_.find(key);
    return it == lists_.end() ? std::vector<std::string>() : it->second;
}

std::string DataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }
std::string ConfigDir() { return XdgDir("XDG_CONFIG_HOME", ".config"); }
// The quoted name is the environment variable; the bare one is a macro that the build has to
// define as a path text.
std::string ContentDir() { return DataFolder("IE_CONTENT_DIR", IE_CONTENT_DIR, "content"); }
std::string AssetDir() { return DataFolder("IE_ASSET_DIR", IE_ASSET_DIR, "assets"); }

} // namespace ie
