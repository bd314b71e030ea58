// Texts that follow the player's language. Bind a label once and it shows its text now,
// again whenever a different language is stored (checked each frame while it is shown) and
// again each time it is shown:
//     kit::BindText(label, [] { return Lang::Get().MusicText(); });
// Anything else that reads the language (a placeholder, texts set several at once) watches:
//     kit::Binder(*node).Watch([this] { ShowTexts(); });
// Whoever stores a new language calls kit::LanguageChanged(); views built after the change
// read the new language anyway.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace kit {

extern int languageVersion; ///< moves whenever a different language is stored
void LanguageChanged();     ///< the language just changed: every bound text follows
void ResetLanguageVersion(); ///< program start: no change yet

// The texts of one node: bound labels and watchers, run in the order they were added.
class TextBinder : public ie::Behaviour {
public:
    void Bind(ie::Label* label, std::function<std::string()> text); ///< sets the text now
    void Watch(std::function<void()> refresh);                      ///< runs it now

    void OnEnable() override { Refresh(); }
    void Update(float) override {
        if (seen_ != languageVersion) Refresh();
    }
    void Refresh();

private:
    struct Entry {
        ie::Label* label; ///< null for a watcher
        std::function<std::string()> text;
        std::function<void()> refresh;
    };
    void Run(const Entry& e) const;
    std::vector<Entry> entries_;
    int seen_ = -1;
};

// The binder on node, added on first use.
TextBinder& Binder(ie::Node& node);

// Binds label to text on the label's own node; returns the label.
ie::Label* BindText(ie::Label* label, std::function<std::string()> text);

} // namespace kit
