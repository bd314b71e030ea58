// Settings: defaults from content/config.json, overridden by the user's file in
// $XDG_CONFIG_HOME/inbox-empire/config.json and then by command-line flags (--set key=value).
// Secrets live here too; nothing here is ever logged.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ie {

class Config {
public:
    // Reads the defaults file (must exist and be valid) and the user file (optional).
    // On failure, *error names the file and the field.
    bool Load(const std::string& defaultsPath, const std::string& userPath, std::string* error);
    // Loads from JSON text directly (tests). Values already present are overridden; a value
    // whose kind (list or single value) differs from the one it overrides is an error.
    bool LoadText(const std::string& json, const std::string& sourceName, std::string* error);
    // A command-line override. For a list setting the value is split at commas.
    void Set(const std::string& key, const std::string& value);
    bool Has(const std::string& key) const;

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    double GetDouble(const std::string& key, double fallback = 0.0) const;
    bool GetBool(const std::string& key, bool fallback = false) const;
    std::vector<std::string> GetList(const std::string& key) const; ///< a JSON array of strings
    bool IsList(const std::string& key) const;
    // Where a setting came from ("content/config.json", "--set"), for error messages.
    std::string Source(const std::string& key) const;
    // Every key that holds a value or a list, in order.
    std::vector<std::string> Keys() const;

private:
    std::map<std::string, std::string> values_;  ///< dotted keys: "prefs.privateKey"
    std::map<std::string, std::vector<std::string>> lists_;
    std::map<std::string, std::string> sources_;
};

// Where things live on this machine (XDG rules).
std::string DataDir();     ///< $XDG_DATA_HOME/inbox-empire or ~/.local/share/inbox-empire
std::string ConfigDir();   ///< $XDG_CONFIG_HOME/inbox-empire or ~/.config/inbox-empire
std::string ContentDir();  ///< the game's content/ folder
std::string AssetDir();    ///< generated art and sound

} // namespace ie
