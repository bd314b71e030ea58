// Texts that follow the player's language. Bind a label once and it shows its text now,
// again whenever the language table in use changes (checked each frame while it is shown)
// and again each time it is shown:
//     kit::BindText(label, [] { return Lang::Get().MusicText(); });
// Anything else that reads the language (a placeholder, texts set several at once) watches:
//     kit::Binder(*node).Watch([this] { ShowTexts(); });
// Lang::Get selects the table on every read, so a newly stored language shows everywhere as
// soon as anything reads a text (the settings read one as they store it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Lang.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace kit {

// How many times a different language was stored (the settings count; scripts check it).
extern int languageVersion;
void LanguageChanged();      ///< counts a stored change
void ResetLanguageVersion(); ///< program start: no change yet

// The texts of one node: bound labels and watchers, run in the order they were added.
class TextBinder : public ie::Behaviour {
public:
    void Bind(ie::Label* label, std::function<std::string()> text); ///< sets the text now
    // Runs refresh at each change of language (and now, unless now is false: for texts the
    // caller has just put in itself).
    void Watch(std::function<void()> refresh, bool now = true);

    void OnEnable() override { Refresh(); }
    void Update(float) override {
        if (shown_ != Lang::currentLang) Refresh();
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
    const Lang* shown_ = nullptr; ///< the table the texts were last put in from
};

// The binder on node, added on first use.
TextBinder& Binder(ie::Node& node);

// Binds label to text on the label's own node; returns the label.
ie::Label* BindText(ie::Label* label, std::function<std::string()> text);

} // namespace kit
