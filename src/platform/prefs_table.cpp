// Entries and the change list: one lookup per checked read or write, nothing looked up
// again at commit.
#include "platform/prefs_table.h"

namespace ie {
namespace {

constexpr size_t kKeptChanges = 1024; ///< change records kept for reuse after a commit
constexpr std::string_view kSuffixes[] = {"", kDigestSuffix, kKeyIndexSuffix};

struct Split {
    std::string_view base;
    PrefsPart part;
};

// Which entry and part a plain key names: "K_used_key" is the key index of "K".
Split SplitKey(std::string_view key) {
    for (PrefsPart part : {kDigestPart, kKeyIndexPart}) {
        std::string_view suffix = kSuffixes[part];
        if (key.size() >= suffix.size() && key.substr(key.size() - suffix.size()) == suffix)
            return {key.substr(0, key.size() - suffix.size()), part};
    }
    return {key, kValuePart};
}

bool IsCompanionName(std::string_view key) { return SplitKey(key).part != kValuePart; }

// Whether a value has the type a part holds: a digest is a text, a key index an int.
bool Fits(PrefsPart part, const PrefsValue& v) {
    switch (part) {
    case kDigestPart: return std::holds_alternative<std::string>(v);
    case kKeyIndexPart: return std::holds_alternative<int>(v);
    default: return true;
    }
}

// Assigns in place where the types agree, so a text reuses its buffer.
void Assign(std::optional<PrefsValue>& slot, PrefsValueRef v) {
    if (const std::string_view* s = std::get_if<std::string_view>(&v)) {
        if (slot && std::holds_alternative<std::string>(*slot)) std::get<std::string>(*slot).assign(*s);
        else slot.emplace(std::in_place_type<std::string>, *s);
    } else if (const int* i = std::get_if<int>(&v)) {
        slot = *i;
    } else {
        slot = std::get<float>(v);
    }
}

PrefsValue Owned(PrefsValueRef v) {
    if (const std::string_view* s = std::get_if<std::string_view>(&v)) return std::string(*s);
    if (const int* i = std::get_if<int>(&v)) return *i;
    return std::get<float>(v);
}

} // namespace

const std::optional<PrefsValue>* PrefsTable::Slot(std::string_view key) const {
    Split s = SplitKey(key);
    if (s.part != kValuePart) {
        auto it = entries_.find(s.base);
        if (it != entries_.end() && it->second.parts[s.part]) return &it->second.parts[s.part];
        if (strays_ == 0) return nullptr;
    }
    auto it = entries_.find(key);
    return it == entries_.end() || !it->second.parts[kValuePart] ? nullptr : &it->second.parts[kValuePart];
}

const PrefsValue* PrefsTable::Find(std::string_view key) const {
    const std::optional<PrefsValue>* slot = Slot(key);
    return slot ? &**slot : nullptr;
}

PrefsTable::Node& PrefsTable::Entry(std::string_view key) {
    auto it = entries_.find(key);
    return it != entries_.end() ? *it : *entries_.try_emplace(std::string(key)).first;
}

// The first change of an entry since the commit records its state at the commit.
void PrefsTable::Remember(Node& node) {
    if (node.second.changed) return;
    node.second.changed = true;
    if (changeCount_ == changes_.size()) changes_.emplace_back();
    Change& c = changes_[changeCount_++];
    c.node = &node;
    c.prior = node.second.parts; // reuses the record's buffers where it can
}

void PrefsTable::Put(Node& node, PrefsPart part, PrefsValue&& value) {
    std::optional<PrefsValue>& slot = node.second.parts[part];
    if (!slot) {
        ++size_;
        if (part == kValuePart && IsCompanionName(node.first)) ++strays_;
    }
    slot = std::move(value);
}

void PrefsTable::Clear(Node& node, PrefsPart part) {
    std::optional<PrefsValue>& slot = node.second.parts[part];
    if (!slot) return;
    --size_;
    if (part == kValuePart && IsCompanionName(node.first)) --strays_;
    slot.reset();
}

void PrefsTable::ClearPart(std::string_view key, PrefsPart part) {
    auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.parts[part]) return; // nothing changes, so nothing to remember
    Remember(*it);
    Clear(*it, part);
}

// A plain key lands in its entry's part when the type fits, else under its own name; the
// other place is cleared, so a key is only ever in one of them.
void PrefsTable::Write(std::string_view key, PrefsValue&& value, bool record) {
    Split s = SplitKey(key);
    const bool inBase = s.part != kValuePart && Fits(s.part, value);
    Node& node = Entry(inBase ? s.base : key);
    if (record) Remember(node);
    Put(node, inBase ? s.part : kValuePart, std::move(value));
    if (inBase && strays_ > 0) ClearPart(key, kValuePart);
    else if (!inBase && s.part != kValuePart) ClearPart(s.base, s.part);
}

void PrefsTable::Set(const std::string& key, PrefsValue value) { Write(key, std::move(value), true); }
void PrefsTable::Load(const std::string& key, PrefsValue value) { Write(key, std::move(value), false); }

void PrefsTable::Delete(std::string_view key) {
    Split s = SplitKey(key);
    if (s.part != kValuePart) ClearPart(s.base, s.part);
    if (s.part == kValuePart || strays_ > 0) ClearPart(key, kValuePart);
}

void PrefsTable::DeleteAll() {
    for (Node& node : entries_) {
        if (node.second.Empty()) continue;
        Remember(node);
        for (PrefsPart part : {kValuePart, kDigestPart, kKeyIndexPart}) Clear(node, part);
    }
    cleared_ = true;
}

PrefsCheckedRead PrefsTable::FindChecked(const std::string& key) const {
    PrefsCheckedRead r;
    const PrefsValue *digest = nullptr, *index = nullptr;
    if (IsCompanionName(key) || strays_ > 0) { // the plain view decides; never in a normal game
        r.value = Find(key);
        digest = Find(key + std::string(kDigestSuffix));
        index = Find(key + std::string(kKeyIndexSuffix));
    } else {
        auto it = entries_.find(key);
        if (it == entries_.end()) return r;
        const PrefsEntry::Parts& p = it->second.parts;
        r.value = p[kValuePart] ? &*p[kValuePart] : nullptr;
        digest = p[kDigestPart] ? &*p[kDigestPart] : nullptr;
        index = p[kKeyIndexPart] ? &*p[kKeyIndexPart] : nullptr;
    }
    if (const std::string* d = digest ? std::get_if<std::string>(digest) : nullptr) r.digest = *d;
    if (const int* i = index ? std::get_if<int>(index) : nullptr) r.keyIndex = *i;
    return r;
}

void PrefsTable::SetChecked(const std::string& key, PrefsValueRef value, std::string_view digest, int keyIndex) {
    if (IsCompanionName(key) || strays_ > 0) { // as three plain writes
        Set(key, Owned(value));
        scratch_.assign(key).append(kDigestSuffix);
        Set(scratch_, std::string(digest));
        scratch_.assign(key).append(kKeyIndexSuffix);
        Set(scratch_, keyIndex);
        return;
    }
    Node& node = *entries_.try_emplace(key).first;
    Remember(node);
    PrefsEntry::Parts& p = node.second.parts;
    size_ += !p[kValuePart] + !p[kDigestPart] + !p[kKeyIndexPart];
    Assign(p[kValuePart], value);
    Assign(p[kDigestPart], digest);
    p[kKeyIndexPart] = keyIndex;
}

bool PrefsTable::LoadEntry(std::string key, PrefsEntry::Parts parts) {
    Split s = SplitKey(key);
    bool ok = (parts[0] || parts[1] || parts[2]) && (!parts[1] || Fits(kDigestPart, *parts[1])) &&
              (!parts[2] || Fits(kKeyIndexPart, *parts[2])) &&
              (s.part == kValuePart || !parts[0] || !Fits(s.part, *parts[0]));
    if (!ok) return false;
    auto [it, added] = entries_.try_emplace(std::move(key));
    if (!added) return false;
    for (PrefsPart part : {kValuePart, kDigestPart, kKeyIndexPart})
        if (parts[part]) Put(*it, part, std::move(*parts[part]));
    return true;
}

void PrefsTable::ForEach(const std::function<void(const std::string& key, const PrefsValue& value)>& f) const {
    std::string name;
    for (const auto& [key, entry] : entries_) {
        for (PrefsPart part : {kValuePart, kDigestPart, kKeyIndexPart}) {
            if (!entry.parts[part]) continue;
            name.assign(key).append(kSuffixes[part]);
            f(name, *entry.parts[part]);
        }
    }
}

void PrefsTable::MarkCommitted() {
    for (size_t i = 0; i < changeCount_; ++i) {
        Node& node = *changes_[i].node;
        node.second.changed = false;
        // An entry left empty was kept while listed (the commit had to delete its row).
        if (node.second.Empty()) entries_.erase(entries_.find(node.first));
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
        for (PrefsPart part : {kValuePart, kDigestPart, kKeyIndexPart}) {
            if (c.prior[part]) Put(*c.node, part, std::move(*c.prior[part]));
            else Clear(*c.node, part);
        }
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
