// The store's entries in memory, with the list of entries changed since the last commit
// and their state at that commit, so a frame's writes can be written once or dropped.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace ie {

// One stored value; the type is kept, so an int is not readable as a float or a string.
using PrefsValue = std::variant<int, float, std::string>;

enum class PrefsType : int { Int = 0, Float = 1, String = 2 }; ///< also the numbers on disk

struct PrefsEntry {
    std::optional<PrefsValue> value;
    bool changed = false; ///< in the change list since the last commit
};

class PrefsTable {
public:
    const PrefsValue* Find(std::string_view key) const;
    void Set(const std::string& key, PrefsValue value);
    void Delete(std::string_view key);
    void DeleteAll();

    // Loads an entry without recording it as a change (reading a save at open).
    void Load(std::string key, PrefsValue value);

    // Keys written or deleted since the last commit; their present value (or null for
    // absence) is what the commit must store. A failed commit keeps the list, so the next
    // commit writes these and whatever came after.
    template <class F> void ForEachChanged(F&& f) const {
        for (size_t i = 0; i < changeCount_; ++i) {
            const Node* n = changes_[i].node;
            f(n->first, n->second.value ? &*n->second.value : nullptr);
        }
    }
    template <class F> void ForEach(F&& f) const {
        for (const auto& [key, entry] : entries_)
            if (entry.value) f(key, *entry.value);
    }
    bool HasChanges() const { return changeCount_ > 0 || cleared_; }
    bool ClearedSinceCommit() const { return cleared_; } ///< DeleteAll ran since the commit
    void MarkCommitted();
    void Rollback(); ///< back to the state at the last commit
    size_t size() const { return size_; } ///< keys present

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, PrefsEntry, Hash, std::equal_to<>>;
    using Node = Map::value_type; // stays put while the map grows, so the list can point at it

    struct Change {
        Node* node = nullptr;
        std::optional<PrefsValue> prior; ///< the value at the last commit
    };

    void Remember(Node& node);
    void Put(std::optional<PrefsValue>& slot, PrefsValue&& value);
    void Clear(std::optional<PrefsValue>& slot);
    void EraseIfEmpty(Node& node);

    Map entries_;
    // Only the first changeCount_ are live; the rest keep their buffers for later frames.
    std::vector<Change> changes_;
    size_t changeCount_ = 0;
    size_t size_ = 0;
    bool cleared_ = false;
};

// Typed reads shared by both stores: an entry of another type reads like an absent key.
int PrefsGetInt(const PrefsTable& table, std::string_view key, int defaultValue);
float PrefsGetFloat(const PrefsTable& table, std::string_view key, float defaultValue);
std::string PrefsGetString(const PrefsTable& table, std::string_view key, const std::string& defaultValue);

} // namespace ie
