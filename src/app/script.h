// The headless script language: one command a line, "#" comments and blank lines skipped.
// Any command may be prefixed with "repeat N " (N from 1) to run it N times in a row:
// "repeat 40 tap WorkArea". Parsing only; script_driver.h runs the commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ie::app {

enum class CommandKind {
    Wait,        ///< wait SECONDS
    Frames,      ///< frames N
    Tap,         ///< tap NAME|PATH
    TapAt,       ///< tap-at X Y
    Hold,        ///< hold NAME SECONDS
    Type,        ///< type NAME TEXT
    Clock,       ///< clock +DURATION
    Seed,        ///< seed N
    Scene,       ///< scene
    Tree,        ///< tree
    Get,         ///< get Class.field
    Pref,        ///< pref KEY
    SetPref,     ///< set-pref KEY TYPE VALUE
    SetRaw,      ///< set-raw KEY TYPE VALUE
    Dump,        ///< dump FILE.json
    Screenshot,  ///< screenshot FILE.png
    Restart,     ///< restart
    Crash,       ///< crash
    Expect,      ///< expect Class.field VALUE
    ExpectScene, ///< expect-scene NAME
    ExpectPref,  ///< expect-pref KEY VALUE
    ExpectShown, ///< expect-shown NAME|PATH yes|no
};

enum class ValueType { Int, Float, String };

struct ScriptCommand {
    CommandKind kind = CommandKind::Scene;
    int line = 0;             ///< 1-based line in the script
    std::string target;       ///< node name or path, field, key, file or scene name
    std::string text;         ///< type's TEXT, the VALUE of set-pref/set-raw/expect/expect-pref
    ValueType valueType = ValueType::String;
    double seconds = 0.0;     ///< wait, hold, clock (signed for clock)
    uint64_t count = 0;       ///< frames, seed
    float x = 0.0f, y = 0.0f; ///< tap-at
    uint32_t repeat = 1;      ///< runs in a row (repeat N COMMAND)
    bool shown = false;       ///< expect-shown: yes
};

// Most runs a repeat may ask for.
constexpr uint32_t kMaxRepeat = 100000;

struct ParseError {
    int line = 0;
    std::string message; ///< "line 3: ..."
};

// One line. nullopt with error->message empty means a blank or comment line.
std::optional<ScriptCommand> ParseLine(std::string_view line, int lineNumber, ParseError* error);

// A whole script. False on the first bad line.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>* out, ParseError* error);

// "+90s", "+5m", "+2h", "+3d", "-1h", "+1h30m" -> signed seconds.
std::optional<double> ParseDuration(std::string_view text);

// Strict whole-text number parsing.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<uint64_t> ParseUint64(std::string_view text);

const char* CommandName(CommandKind kind);

} // namespace ie::app
