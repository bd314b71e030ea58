// Entries and the change list: one lookup per write, nothing looked up again at commit.
#include "platform/prefs_table.h"

namespace ie {
namespace {

constexpr size_t kKeptChanges = 1024; ///< change records kept for reuse after a commit

} // namespace

const PrefsValue* PrefsTable::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() || !it->second.value ? nullptr : &*it->second.value;
}

// The first change of an entry since the commit records its state at the commit.
void PrefsTable::Remember(Node& node) {
    if (node.second.changed) return;
    node.second.changed = true;
    if (changeCount_ == changes_.size()) changes_.emplace_back();
    Change& c = changes_[changeCount_++];
    c.node = &node;
    c.prior = node.second.value; // reuses the record's buffer where it can
}

void PrefsTable::Put(std::optional<PrefsValue>& slot, PrefsValue&& value) {
    if (!slot) ++size_;
    slot = std::move(value);
}

void PrefsTable::Clear(std::optional<PrefsValue>& slot) {
    if (slot) --size_;
    slot.reset();
}

void PrefsTable::Set(const std::string& key, PrefsValue value) {
    Node& node = *entries_.try_emplace(key).first;
    Remember(node);
    Put(node.second.value, std::move(value));
}

void PrefsTable::Delete(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.value) return; // nothing changes, so nothing to remember
    Remember(*it);
    Clear(it->second.value);
}

void PrefsTable::DeleteAll() {
    for (Node& node : entries_) {
        if (!node.second.value) continue;
        Remember(node);
        Clear(node.second.value);
    }
    cleared_ = true;
}

void PrefsTable::Load(std::string key, PrefsValue value) {
    Node& node = *entries_.try_emplace(std::move(key)).first;
    Put(node.second.value, std::move(value));
}

// An entry left empty is kept while it is in the change list (the commit must delete its
// row) and dropped after.
void PrefsTable::EraseIfEmpty(Node& node) {
    if (node.second.value) return;
    entries_.erase(entries_.find(node.first));
}

void PrefsTable::MarkCommitted() {
    for (size_t i = 0; i < changeCount_; ++i) {
        Node& node = *changes_[i].node;
        node.second.changed = false;
        EraseIfEmpty(node);
    }
    changeCount_ = 0;
    cleared_ = false;
    if (changes_.size() > kKeptChanges) { // after a wipe of a big save
        changes_.resize(kKeptChanges);
        changes_.shrink_to_fit();
    }
}

void PrefsTable::Rollback() {
    for (size_t i = 0; i < changeCount_; ++i) {
        Change& c = changes_[i];
        std::optional<PrefsValue>& slot = c.node->second.value;
        if (c.prior) Put(slot, std::move(*c.prior));
        else Clear(slot);
    }
    MarkCommitted();
}

int PrefsGetInt(const PrefsTable& table, std::string_view key, int defaultValue) {
    const PrefsValue* v = table.Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PrefsGetFloat(const PrefsTable& table, std::string_view key, float defaultValue) {
    const PrefsValue* v = table.Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PrefsGetString(const PrefsTable& table, std::string_view key, const std::string& defaultValue) {
    const PrefsValue* v = table.Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

} // namespace ie
