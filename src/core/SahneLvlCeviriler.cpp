/*
 * Writes nine language texts into their labels once, in Start, so bindings must be made before it
 * runs; an entry with neither a bound label nor one found by name is skipped.
 */
#include "core/SahneLvlCeviriler.h"

#include <string>

#include "platform/engine.h"

// An id outside kEntries changes nothing.
void SahneLvlCeviriler::Bind(LangId id, ie::Label* label) {
    for (size_t i = 0; i < kEntries.size(); ++i)
        if (kEntries[i] == id) bound_[i] = label;
}

void SahneLvlCeviriler::Start() {
    const Lang& lang = Lang::Get();
    ie::Engine& engine = ie::Engine::Current();
    for (size_t i = 0; i < kEntries.size(); ++i) {
        ie::Label* label = bound_[i];
        if (!label) {
            ie::Node* n = engine.FindAny(std::string(Lang::Name(kEntries[i])));
            label = n ? n->As<ie::Label>() : nullptr;
        }
        if (label) label->text = lang[kEntries[i]];
    }
}
