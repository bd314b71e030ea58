// The store kept in memory only: tests and headless runs without a save file. PrefsTable is
// the in-memory view with an undo log of the current frame, shared with the SQLite store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/services.h"

namespace ie {

// One stored value; the type is kept, so an int is not readable as a float or a string.
using PrefsValue = std::variant<int, float, std::string>;

enum class PrefsType : int { Int = 0, Float = 1, String = 2 }; ///< also the numbers on disk

// Entries plus the prior state of every key touched since the last commit.
class PrefsTable {
public:
    const PrefsValue* Find(const std::string& key) const;
    void Set(const std::string& key, PrefsValue value);
    void Delete(const std::string& key);
    void DeleteAll();

    // Loads an entry without recording it as a change (reading a save at open).
    void Load(std::string key, PrefsValue value) { values_.insert_or_assign(std::move(key), std::move(value)); }

    // Keys written or deleted since the last commit; their present value (or absence) is
    // what the commit must store.
    template <class F> void ForEachChanged(F&& f) const {
        for (const auto& [key, prior] : undo_) f(key, Find(key));
    }
    bool HasChanges() const { return !undo_.empty() || cleared_; }
    bool ClearedSinceCommit() const { return cleared_; } ///< DeleteAll ran since the commit
    void MarkCommitted();
    void Rollback(); ///< back to the state at the last commit
    size_t size() const { return values_.size(); }
    const std::unordered_map<std::string, PrefsValue>& values() const { return values_; }

private:
    std::unordered_map<std::string, PrefsValue> values_;
    std::unordered_map<std::string, std::optional<PrefsValue>> undo_; ///< state at last commit
    bool cleared_ = false;
};

// Typed reads shared by both stores: an entry of another type reads like an absent key.
int PrefsGetInt(const PrefsTable& table, const std::string& key, int defaultValue);
float PrefsGetFloat(const PrefsTable& table, const std::string& key, float defaultValue);
std::string PrefsGetString(const PrefsTable& table, const std::string& key, const std::string& defaultValue);

class MemoryStore final : public IPrefsStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Commit() override;           ///< nothing to write; marks the frame's state as kept
    void DropUncommitted() override;  ///< back to the state of the last commit

    const PrefsTable& table() const { return table_; }

private:
    PrefsTable table_;
};

} // namespace ie
