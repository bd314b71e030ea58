/*
 * Keeps a list of text sources per node and runs them again when the language table differs from
 * the one last shown. That comparison uses the table pointer; languageVersion is a separate count
 * that does not trigger a refresh.
 */
#include "kit/text_binder.h"

#include <utility>

#include "platform/node.h"

namespace kit {

int languageVersion = 0;

void LanguageChanged() { ++languageVersion; }

void ResetLanguageVersion() { languageVersion = 0; }

void TextBinder::Bind(ie::Label* label, std::function<std::string()> text) {
    if (!label || !text) return;
    entries_.push_back({label, std::move(text), {}});
    Run(entries_.back());
}

void TextBinder::Watch(std::function<void()> refresh, bool now) {
    if (!refresh) return;
    entries_.push_back({nullptr, {}, std::move(refresh)});
    // Only a first entry may mark the table as shown. With earlier entries present, doing so could
    // hide a language change they have not yet followed.
    if (now) Run(entries_.back());
    else if (entries_.size() == 1) shown_ = Lang::currentLang; // the caller's texts are current
}

void TextBinder::Run(const Entry& e) const {
    if (e.label) e.label->text = e.text();
    else e.refresh();
}

void TextBinder::Refresh() {
    for (const Entry& e : entries_) Run(e);
    shown_ = Lang::currentLang; // after the texts: reading them may select the table
}

TextBinder& Binder(ie::Node& node) {
    if (auto* b = node.GetBehaviour<TextBinder>()) return *b;
    return *node.AddBehaviour<TextBinder>();
}

ie::Label* BindText(ie::Label* label, std::function<std::string()> text) {
    if (!label || !label->node) return label;
    Binder(*label->node).Bind(label, std::move(text));
    return label;
}

} // namespace kit
