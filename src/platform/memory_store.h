// The store kept in memory only: tests and headless runs without a save file.
#pragma once

#include <string>

#include "platform/prefs_table.h"
#include "platform/services.h"

namespace ie {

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
    PrefsCheckedRead GetChecked(const std::string& key) const override { return table_.FindChecked(key); }
    void SetChecked(const std::string& key, PrefsValueRef value, std::string_view digest, int keyIndex) override {
        table_.SetChecked(key, value, digest, keyIndex);
    }
    bool Commit() override;           ///< nothing to write; marks the frame's state as kept
    void DropUncommitted() override;  ///< back to the state of the last commit

    const PrefsTable& table() const { return table_; }

private:
    PrefsTable table_;
};

} // namespace ie
