// Script parsing. Every argument is checked here, so a bad line stops the script before
// it runs rather than half way through.
#include "app/script.h"

#include <charconv>
#include <cmath>

namespace ie::app {

namespace {

// Turns script text into ScriptCommand values and runs nothing itself. ParseScript cuts the text
// into lines and hands each to ParseLine, which splits off the first word, looks it up in
// kCommands and checks the arguments for that kind. A repeat line goes through ParseRepeat, which
// calls ParseLine again on the inner command. The string views in between point into the caller's
// line, and pointer subtraction leads from them back to the raw text. A finished command owns its
// strings, so it may outlive that line.
constexpr std::string_view kSpace = " \t\r\n";

// A string of nothing but spaces gives a default view whose data() is null, so callers must test
// for empty before doing pointer arithmetic on the result.
std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(kSpace);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(kSpace);
    return s.substr(b, e - b + 1);
}

// Splits off the first word; rest is trimmed.
std::string_view NextWord(std::string_view s, std::string_view* rest) {
    // s is the function's own copy of the view, so rest may point at the very variable that was
    // passed in, as the second NextWord call of tap-at does.
    s = Trim(s);
    size_t sp = s.find_first_of(kSpace);
    if (sp == std::string_view::npos) {
        *rest = {};
        return s;
    }
    *rest = Trim(s.substr(sp));
    return s.substr(0, sp);
}

// Splits off the last word; rest is trimmed.
std::string_view LastWord(std::string_view s, std::string_view* rest) {
    s = Trim(s);
    // For "Work Area 2.5" the last space is at index 9, so the word is "2.5" and rest becomes
    // "Work Area". A single word comes back with rest empty.
    size_t sp = s.find_last_of(kSpace);
    if (sp == std::string_view::npos) {
        *rest = {};
        return s;
    }
    *rest = Trim(s.substr(0, sp));
    return s.substr(sp + 1);
}

struct Kw {
    std::string_view word;
    CommandKind kind;
};
// "repeat" has no row because ParseLine handles it before the lookup. The table is read both ways,
// from word to kind in ParseLine and from kind to word in CommandName, so a new command needs a
// row here and a case in ParseLine's switch.
constexpr Kw kCommands[] = {
    {"wait", CommandKind::Wait},         {"frames", CommandKind::Frames},
    {"tap", CommandKind::Tap},           {"tap-at", CommandKind::TapAt},
    {"hold", CommandKind::Hold},         {"type", CommandKind::Type},
    {"clock", CommandKind::Clock},       {"seed", CommandKind::Seed},
    {"scene", CommandKind::Scene},       {"tree", CommandKind::Tree},
    {"get", CommandKind::Get},           {"pref", CommandKind::Pref},
    {"set-pref", CommandKind::SetPref},  {"set-raw", CommandKind::SetRaw},
    {"dump", CommandKind::Dump},         {"screenshot", CommandKind::Screenshot},
    {"restart", CommandKind::Restart},   {"crash", CommandKind::Crash},
    {"expect", CommandKind::Expect},     {"expect-scene", CommandKind::ExpectScene},
    {"expect-pref", CommandKind::ExpectPref}, {"expect-shown", CommandKind::ExpectShown},
};

// Longest wait or hold a script may ask for: a year of game time.
constexpr double kMaxSeconds = 365.0 * 86400.0;

// The result is always false, so a bool function can report and return in one statement. A null
// error drops the message.
bool Fail(ParseError* error, int line, const std::string& msg) {
    if (error) {
        error->line = line;
        error->message = "line " + std::to_string(line) + ": " + msg;
    }
    return false;
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values
// beyond U+10FFFF. Typed text must be what a keyboard could send.
bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n;
        uint32_t cp;
        if (c < 0x80) { ++i; continue; }
        // C0 and C1 are left out because they could only start overlong forms of ASCII, and a lead
        // byte of F5 or more would go beyond U+10FFFF. n is the number of continuation bytes; cp
        // starts with the lead byte's own bits.
        if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
        else return false;
        for (size_t k = 1; k <= n; ++k) {
            // Text cut off inside a character fails here instead of being read past its end.
            if (i + k >= s.size()) return false;
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Six bits join per continuation byte: C3 A9 starts with cp 3 and ends as 3 * 64 +
            // 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The lead byte cannot rule these out alone: E0 80 80 decodes to 0, which is below 0x800,
        // and ED A0 80 decodes to 0xD800, a surrogate.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

bool ParseValueType(std::string_view w, ValueType* t) {
    if (w == "int") *t = ValueType::Int;
    else if (w == "float") *t = ValueType::Float;
    else if (w == "string") *t = ValueType::String;
    else return false;
    return true;
}

} // namespace

const char* CommandName(CommandKind kind) {
    // data() can be handed out as a C string because each word views a whole string literal, which
    // ends in a zero byte and lives as long as the program.
    for (const Kw& k : kCommands)
        if (k.kind == kind) return k.word.data();
    return "?";
}

std::optional<int32_t> ParseInt32(std::string_view t) {
    // from_chars reads a minus sign but not a plus, so the plus is dropped first.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    int32_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Fails on empty text, on a value out of range such as 2147483648, and on leftovers such as
    // "12x", where p stops before the end.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

// Takes no sign at all: from_chars reads no minus into an unsigned type, and a plus is not dropped
// here, so "+5" fails.
std::optional<uint64_t> ParseUint64(std::string_view t) {
    uint64_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseDouble(std::string_view t) {
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars also reads "inf" and "nan", so isfinite keeps them out. Range tests in ParseLine
    // such as *s < 0 rely on this, because every ordering comparison with nan is false.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view t) {
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    // Reading straight into a float makes a number too large for that type, such as 1e39, fail
    // here as out of range.
    float v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> ParseDuration(std::string_view t) {
    // The sign is required and applies to the whole sum. The shortest valid text has three
    // characters, such as "+5m".
    if (t.size() < 3 || (t[0] != '+' && t[0] != '-')) return std::nullopt;
    double sign = t[0] == '-' ? -1.0 : 1.0;
    t.remove_prefix(1);
    double total = 0.0;
    // Each pass takes one number and its unit: "+1h30m" adds 1 * 3600, then 30 * 60, and gives
    // 5400.
    while (!t.empty()) {
        size_t n = 0;
        while (n < t.size() && ((t[n] >= '0' && t[n] <= '9') || t[n] == '.')) ++n;
        if (n == 0 || n == t.size()) return std::nullopt; // a number needs a unit after it
        double v = 0;
        auto [p, ec] = std::from_chars(t.data(), t.data() + n, v);
        // The scan above lets several dots through; for "1.2.3s" from_chars stops at the second
        // dot, so p is short of the unit and the text is refused.
        if (ec != std::errc() || p != t.data() + n) return std::nullopt;
        double unit;
        switch (t[n]) {
        case 's': unit = 1; break;
        case 'm': unit = 60; break;
        case 'h': unit = 3600; break;
        case 'd': unit = 86400; break;
        default: return std::nullopt;
        }
        total += v * unit;
        t.remove_prefix(n + 1);
    }
    // Beyond a few thousand years a date stops being a date.
    if (!std::isfinite(total) || total > 1e11) return std::nullopt;
    // The sign comes last, so the limit above bounds the size of a step in either direction.
    return sign * total;
}

// "repeat N COMMAND": the command parsed as its own line, run N times.
static std::optional<ScriptCommand> ParseRepeat(std::string_view raw, std::string_view rest, int lineNumber,
                                                ParseError* error) {
    std::string_view command;
    std::string_view count = NextWord(rest, &command);
    auto n = ParseUint64(count);
    // The upper limit also guarantees that the later cast to uint32_t keeps the value.
    if (!n || *n < 1 || *n > kMaxRepeat) {
        Fail(error, lineNumber,
             "repeat: expects N, a whole number from 1 to " + std::to_string(kMaxRepeat) + ", got \"" +
                 std::string(count) + "\"");
        return std::nullopt;
    }
    std::string_view first = NextWord(command, &rest);
    // ParseLine would take a "#" here for a comment and return nullopt with no message, so the
    // line would be skipped silently. An empty command must stop here too, because its data() may
    // be null in the subtraction below.
    if (first.empty() || first[0] == '#') {
        Fail(error, lineNumber, "repeat: expects a COMMAND after N");
        return std::nullopt;
    }
    // Nesting would let the outer count overwrite the inner one; refusing it also keeps the
    // recursion one level deep.
    if (first == "repeat") {
        Fail(error, lineNumber, "repeat: a repeated command cannot be another repeat");
        return std::nullopt;
    }
    // The command keeps the raw text after N, so "type" keeps its spaces.
    auto c = ParseLine(raw.substr(static_cast<size_t>(command.data() - raw.data())), lineNumber, error);
    // When c is empty, ParseLine has already put the inner command's message in error.
    if (c) c->repeat = static_cast<uint32_t>(*n);
    return c;
}

std::optional<ScriptCommand> ParseLine(std::string_view raw, int lineNumber, ParseError* error) {
    // nullopt stands for both a blank line and a bad one, and only the message tells them apart,
    // so an old message must not survive into this call.
    if (error) *error = {};
    std::string_view line = Trim(raw);
    if (line.empty() || line[0] == '#') return std::nullopt;

    std::string_view rest;
    std::string_view word = NextWord(line, &rest);
    // The untrimmed raw goes along because an inner "type" needs the spaces at the end of the
    // line.
    if (word == "repeat") return ParseRepeat(raw, rest, lineNumber, error);
    ScriptCommand c;
    c.line = lineNumber;
    bool known = false;
    for (const Kw& k : kCommands)
        if (k.word == word) {
            c.kind = k.kind;
            known = true;
        }
    if (!known) {
        Fail(error, lineNumber, "unknown command \"" + std::string(word) + "\"");
        return std::nullopt;
    }
    const std::string name(word);
    // Reports under the command's name and yields nullopt, so a case can leave in one statement.
    auto bad = [&](const std::string& msg) -> std::optional<ScriptCommand> {
        Fail(error, lineNumber, name + ": " + msg);
        return std::nullopt;
    };
    // Stores exactly one word in c.target. False means the error is already reported, so the
    // caller only has to return nullopt.
    auto oneWord = [&](std::string_view what) -> bool {
        std::string_view after;
        std::string_view w = NextWord(rest, &after);
        if (w.empty()) return Fail(error, lineNumber, name + ": expects " + std::string(what));
        if (!after.empty())
            return Fail(error, lineNumber, name + ": unexpected \"" + std::string(after) + "\" after " + std::string(what));
        c.target = std::string(w);
        return true;
    };

    switch (c.kind) {
    case CommandKind::Wait: {
        auto s = ParseDouble(rest);
        // ParseDouble must use up all of rest, so a missing argument and a second one, as in "5
        // 6", both fail here. The top value is 365 * 86400 = 31536000 seconds.
        if (!s || *s < 0 || *s > kMaxSeconds) return bad("expects SECONDS, a number from 0, got \"" + std::string(rest) + "\"");
        c.seconds = *s;
        break;
    }
    case CommandKind::Frames: {
        auto n = ParseUint64(rest);
        if (!n || *n > 100000000ull) return bad("expects N, a whole number of frames, got \"" + std::string(rest) + "\"");
        c.count = *n;
        break;
    }
    case CommandKind::Tap:
    case CommandKind::ExpectScene:
    case CommandKind::Dump:
    case CommandKind::Screenshot:
        // The rest of the line: node names, scene names and file names may hold spaces.
        if (rest.empty()) return bad(c.kind == CommandKind::Tap ? "expects NAME or PATH"
                                     : c.kind == CommandKind::ExpectScene ? "expects a scene NAME"
                                                                          : "expects a FILE");
        c.target = std::string(rest);
        break;
    case CommandKind::TapAt: {
        std::string_view after;
        std::string_view xs = NextWord(rest, &after);
        std::string_view ys = NextWord(after, &after);
        auto x = ParseFloat(xs), y = ParseFloat(ys);
        // Text left in after means a third word. Only the form is checked here; the canvas bounds
        // are tested when the command runs.
        if (!x || !y || !after.empty()) return bad("expects X Y in design pixels, got \"" + std::string(rest) + "\"");
        c.x = *x;
        c.y = *y;
        break;
    }
    case CommandKind::Hold: {
        std::string_view nodeName;
        // The seconds are taken from the end so that the name may hold spaces. "hold 5" leaves no
        // name and is refused.
        std::string_view secs = LastWord(rest, &nodeName);
        auto s = ParseDouble(secs);
        if (nodeName.empty() || !s || *s < 0 || *s > kMaxSeconds)
            return bad("expects NAME SECONDS, got \"" + std::string(rest) + "\"");
        c.target = std::string(nodeName);
        c.seconds = *s;
        break;
    }
    case CommandKind::Type: {
        std::string_view text;
        std::string_view w = NextWord(rest, &text);
        // w must hold text before its pointer is measured against raw below.
        if (w.empty()) return bad("expects NAME TEXT");
        c.target = std::string(w);
        // The text is the rest of the raw line after one separating space, so it may end
        // in spaces; only the line break is dropped.
        std::string_view t = raw.substr(static_cast<size_t>(w.data() - raw.data()) + w.size());
        // Dropping just one separator keeps deliberate spaces: if two spaces follow the name in
        // front of "hi", the text is " hi" with one space.
        if (!t.empty() && (t[0] == ' ' || t[0] == '\t')) t.remove_prefix(1);
        while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.remove_suffix(1);
        if (!IsUtf8(t)) return bad("TEXT is not valid UTF-8");
        c.text = std::string(t);
        break;
    }
    case CommandKind::Clock: {
        auto d = ParseDuration(rest);
        if (!d) return bad("expects +DURATION such as +90s, +5m, +2h or +3d, got \"" + std::string(rest) + "\"");
        c.seconds = *d;
        break;
    }
    case CommandKind::Seed: {
        auto n = ParseUint64(rest);
        if (!n) return bad("expects N, a whole number from 0, got \"" + std::string(rest) + "\"");
        c.count = *n;
        break;
    }
    case CommandKind::Scene:
    case CommandKind::Tree:
    case CommandKind::Restart:
    case CommandKind::Crash:
        if (!rest.empty()) return bad("takes no arguments, got \"" + std::string(rest) + "\"");
        break;
    case CommandKind::Get:
        if (!oneWord("Class.field")) return std::nullopt;
        // A dot at either end would leave the class or the field empty, so "Wallet." is refused.
        if (c.target.find('.') == std::string::npos || c.target.front() == '.' || c.target.back() == '.')
            return bad("expects Class.field, got \"" + c.target + "\"");
        break;
    case CommandKind::Pref:
        if (!oneWord("KEY")) return std::nullopt;
        break;
    case CommandKind::SetPref:
    case CommandKind::SetRaw: {
        std::string_view after;
        std::string_view key = NextWord(rest, &after);
        std::string_view type = NextWord(after, &after);
        if (key.empty() || type.empty()) return bad("expects KEY TYPE VALUE");
        if (!ParseValueType(type, &c.valueType))
            return bad("TYPE must be int, float or string, got \"" + std::string(type) + "\"");
        c.target = std::string(key);
        // Spaces inside VALUE stay but those at its ends are trimmed. A string may be empty; the
        // number checks below refuse empty text.
        c.text = std::string(after);
        // ScriptDriver parses this text again and dereferences the result untested, so these
        // checks must use the same parsers as it does.
        if (c.valueType == ValueType::Int && !ParseInt32(after))
            return bad("VALUE must be a 32-bit whole number, got \"" + c.text + "\"");
        if (c.valueType == ValueType::Float && !ParseFloat(after))
            return bad("VALUE must be a number, got \"" + c.text + "\"");
        break;
    }
    case CommandKind::Expect:
    case CommandKind::ExpectPref: {
        std::string_view value;
        std::string_view w = NextWord(rest, &value);
        if (w.empty()) return bad(c.kind == CommandKind::Expect ? "expects Class.field VALUE" : "expects KEY VALUE");
        if (c.kind == CommandKind::Expect && w.find('.') == std::string_view::npos)
            return bad("expects Class.field VALUE, got \"" + std::string(w) + "\"");
        c.target = std::string(w);
        // An empty VALUE is accepted and means that an empty string is expected.
        c.text = std::string(value);
        break;
    }
    case CommandKind::ExpectShown: {
        std::string_view answer;
        std::string_view w = NextWord(rest, &answer);
        // answer is everything after the first word, so a name with a space in it ends up here as
        // a wrong answer and is refused.
        if (w.empty() || (answer != "yes" && answer != "no")) return bad("expects NAME|PATH yes|no");
        c.target = std::string(w);
        c.shown = answer == "yes";
        break;
    }
    }
    return c;
}

bool ParseScript(std::string_view text, std::vector<ScriptCommand>* out, ParseError* error) {
    out->clear();
    int lineNo = 0;
    size_t pos = 0;
    // pos may equal the size: after a final newline, or for empty text, one last empty line is
    // parsed as blank and the break below ends the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        ++lineNo;
        // A local error lets blank and bad lines be told apart even if the caller passed null. On
        // failure, out keeps the commands parsed before the bad line.
        ParseError e;
        auto c = ParseLine(line, lineNo, &e);
        if (c) out->push_back(std::move(*c));
        else if (!e.message.empty()) {
            if (error) *error = e;
            return false;
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return true;
}

} // namespace ie::app
