// Runs script commands (script.h) against a game run. Each input command (tap, tap-at,
// hold, type) runs the frame it happens in, as a player's input would, so its effects,
// scene loads and store commit are in place for the next line.
//
// Results: kExitOk; kExitBadScript for malformed lines and unknown field names;
// kExitCheckFailed when an expect fails or an action cannot be done in the game's present
// state (no such active node, not interactable, a file that cannot be written). The
// message goes to the error stream and names the line.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/game_run.h"
#include "app/script.h"
#include "platform/memory_store.h"

namespace ie::app {

class ScriptDriver {
public:
    ScriptDriver(GameRun& run, std::ostream& out, std::ostream& err) : run_(run), out_(out), err_(err) {}

    // Writes a PNG of the current frame; false with *error set when it cannot.
    std::function<bool(const std::string& path, std::string* error)> screenshot;
    // Called after every frame the driver runs (the frontend's cosmetic updates).
    std::function<void(float dt)> afterFrame;
    // True when the game is asked to stop: no further frame or line runs.
    std::function<bool()> stopRequested;

    int Execute(const ScriptCommand& c); ///< c.repeat times; stops at the first failure
    // A whole script: parsed first, so a bad line stops it before anything runs.
    int RunText(std::string_view text);
    // Line by line as the lines arrive (standard input).
    int RunStream(std::istream& in);

    void RunFrames(uint64_t n);
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

private:
    bool Stopping() const { return stopRequested && stopRequested(); }
    int ExecuteOnce(const ScriptCommand& c);
    int Fail(const ScriptCommand& c, int code, const std::string& message);
    Node* Target(const ScriptCommand& c, std::string* why);
    int DoPref(const ScriptCommand& c, bool expect);
    int DoDump(const ScriptCommand& c);
    GameRun& run_;
    std::ostream& out_;
    std::ostream& err_;
};

// Text of the checked value of key (read through EncryptedPlayerPrefs with the getter of
// the raw entry's type), and the raw entry of the platform store ("int 5", "absent").
struct PrefView {
    std::string value;
    std::string raw;
    bool checkFailed = false;
};
PrefView ViewPref(const PrefsTable& table, const std::string& key);

// One line per active node: index, name, widget kind and state, indented by depth.
void DumpTree(Engine& engine, std::ostream& out);

// Whether an actual value text matches the expected one: equal text, or equal numbers.
bool ValuesMatch(const std::string& actual, const std::string& expected);

// Text in double quotes with backslash escapes for quotes, backslashes and controls.
std::string Quote(const std::string& s);

} // namespace ie::app
