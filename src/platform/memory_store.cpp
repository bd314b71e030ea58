// In-memory store: the table alone, with nothing to write.
#include "platform/memory_store.h"

namespace ie {

// Forwards reads and writes to one PrefsTable, whose change list takes the place of a save file.
// Reads see a write at once; Commit makes the current state the new baseline, and DropUncommitted
// returns to it. A value stored under another type reads as the default.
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
    // Forgets the recorded prior states, so a later Rollback cannot go back past this point.
    table_.MarkCommitted();
    return true;
}
void MemoryStore::DropUncommitted() { table_.Rollback(); }

} // namespace ie
