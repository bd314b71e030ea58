// The store's entries in memory, with the list of entries changed since the last commit
// and their state at that commit, so a frame's writes can be written once or dropped.
//
// A checked value is one entry: the value with its digest and key index. The plain view
// still shows them as three keys (key, key + "_encryption_check", key + "_used_key"). A
// companion key written with another type than its own (a digest that is not a text, an
// index that is not an int) is kept as a value under its full name, a "stray".
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs_value.h"

namespace ie {

enum PrefsPart : size_t { kValuePart = 0, kDigestPart = 1, kKeyIndexPart = 2 };

struct PrefsEntry {
    using Parts = std::array<std::optional<PrefsValue>, 3>; ///< by PrefsPart; digest a text, index an int
    Parts parts;
    bool changed = false; ///< in the change list since the last commit

    bool Empty() const { return !parts[0] && !parts[1] && !parts[2]; }
};

class PrefsTable {
public:
    // The plain view: one key, one value.
    const PrefsValue* Find(std::string_view key) const;
    void Set(const std::string& key, PrefsValue value);
    void Delete(std::string_view key);
    void DeleteAll();

    // A checked value in one lookup.
    PrefsCheckedRead FindChecked(const std::string& key) const;
    void SetChecked(const std::string& key, PrefsValueRef value, std::string_view digest, int keyIndex);

    // Reading a save at open; nothing is recorded as a change. Load takes one plain key (the
    // old layout), LoadEntry one entry (false, and nothing loaded, when the entry is one the
    // table does not make: empty, a second copy, or a companion held under its own name).
    void Load(const std::string& key, PrefsValue value);
    bool LoadEntry(std::string key, PrefsEntry::Parts parts);

    // Entries written or deleted since the last commit: their present parts are what the
    // commit must store, and an empty entry's row goes. A failed commit keeps the list, so
    // the next commit writes these and whatever came after.
    template <class F> void ForEachChanged(F&& f) const {
        for (size_t i = 0; i < changeCount_; ++i) f(changes_[i].node->first, changes_[i].node->second);
    }
    template <class F> void ForEachEntry(F&& f) const {
        for (const auto& [key, entry] : entries_) f(key, entry);
    }
    // Every key of the plain view with its value.
    void ForEach(const std::function<void(const std::string& key, const PrefsValue& value)>& f) const;

    bool HasChanges() const { return changeCount_ > 0 || cleared_; }
    bool ClearedSinceCommit() const { return cleared_; } ///< DeleteAll ran since the commit
    void MarkCommitted();
    void Rollback(); ///< back to the state at the last commit
    size_t size() const { return size_; } ///< keys of the plain view

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, PrefsEntry, Hash, std::equal_to<>>;
    using Node = Map::value_type; // stays put while the map grows, so the list can point at it

    struct Change {
        Node* node = nullptr;
        PrefsEntry::Parts prior; ///< the parts at the last commit
    };

    const std::optional<PrefsValue>* Slot(std::string_view key) const;
    Node& Entry(std::string_view key);
    void Write(std::string_view key, PrefsValue&& value, bool record);
    void ClearPart(std::string_view key, PrefsPart part);
    void Remember(Node& node);
    void Put(Node& node, PrefsPart part, PrefsValue&& value);
    void Clear(Node& node, PrefsPart part);

    Map entries_;
    // Only the first changeCount_ are live; the rest keep their buffers for later frames.
    std::vector<Change> changes_;
    size_t changeCount_ = 0;
    size_t size_ = 0;
    size_t strays_ = 0; ///< companion keys held under their own name; none in a normal game
    bool cleared_ = false;
    std::string scratch_; ///< a companion's full name, built without a new buffer
};

// Typed reads shared by both stores: an entry of another type reads like an absent key.
int PrefsGetInt(const PrefsTable& table, std::string_view key, int defaultValue);
float PrefsGetFloat(const PrefsTable& table, std::string_view key, float defaultValue);
std::string PrefsGetString(const PrefsTable& table, std::string_view key, const std::string& defaultValue);

} // namespace ie
