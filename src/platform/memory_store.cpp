// In-memory store and the undo log that lets a frame's writes be dropped.
#include "platform/memory_store.h"

namespace ie {

const PrefsValue* PrefsTable::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Each change keeps the key's first prior state of the frame in undo_: that is the one a
// rollback goes back to.
void PrefsTable::Set(const std::string& key, PrefsValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (!undo_.count(key)) undo_.emplace(key, std::move(it->second));
        it->second = std::move(value);
        return;
    }
    if (!undo_.count(key)) undo_.emplace(key, std::nullopt);
    values_.emplace(key, std::move(value));
}

void PrefsTable::Delete(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return; // nothing changes, so nothing to remember
    if (!undo_.count(key)) undo_.emplace(key, std::move(it->second));
    values_.erase(it);
}

void PrefsTable::DeleteAll() {
    for (auto& [key, value] : values_) {
        if (!undo_.count(key)) undo_.emplace(key, std::move(value));
    }
    values_.clear();
    cleared_ = true;
}

void PrefsTable::MarkCommitted() {
    undo_.clear();
    cleared_ = false;
}

void PrefsTable::Rollback() {
    for (auto& [key, prior] : undo_) {
        if (prior) values_.insert_or_assign(key, std::move(*prior));
        else values_.erase(key);
    }
    MarkCommitted();
}

int PrefsGetInt(const PrefsTable& table, const std::string& key, int defaultValue) {
    const PrefsValue* v = table.Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PrefsGetFloat(const PrefsTable& table, const std::string& key, float defaultValue) {
    const PrefsValue* v = table.Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PrefsGetString(const PrefsTable& table, const std::string& key, const std::string& defaultValue) {
    const PrefsValue* v = table.Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

int MemoryStore::GetInt(const std::string& key, int defaultValue) const { return PrefsGetInt(table_, key, defaultValue); }
float MemoryStore::GetFloat(const std::string& key, float defaultValue) const { return PrefsGetFloat(table_, key, defaultValue); }
std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return PrefsGetString(table_, key, defaultValue);
}
void MemoryStore::SetInt(const std::string& key, int value) { table_.Set(key, value); }
void MemoryStore::SetFloat(const std::string& key, float value) { table_.Set(key, value); }
void MemoryStore::SetString(const std::string& key, const std::string& value) { table_.Set(key, value); }
bool MemoryStore::HasKey(const std::string& key) const { return table_.Find(key) != nullptr; }
void MemoryStore::DeleteKey(const std::string& key) { table_.Delete(key); }
void MemoryStore::DeleteAll() { table_.DeleteAll(); }
bool MemoryStore::Commit() {
    table_.MarkCommitted();
    return true;
}
void MemoryStore::DropUncommitted() { table_.Rollback(); }

} // namespace ie
