// Script commands against the running game.
#include "app/script_driver.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/EncryptedPlayerPrefs.h"
#include "platform/clock.h"
#include "platform/field_registry.h"
#include "platform/sqlite_store.h"

namespace ie::app {

namespace {

// Carries out parsed script commands on a running game and turns each outcome into an exit code.
// RunText parses the whole script before it runs anything, while RunStream parses and runs line by
// line; both go through Execute, which handles repeats, and ExecuteOnce, which does one run. The
// first code other than kExitOk ends the script, and a game that is stopping ends it with kExitOk.
// Results go to out_ and failures to err_. kExitBadScript marks a command that cannot work here,
// kExitCheckFailed a game state or operation that did not turn out as asked.
std::string FloatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The first match wins, so a widget type derived from another in this list must be tested before
// its base.
const char* KindOf(const Widget* w) {
    if (dynamic_cast<const Label*>(w)) return "Label";
    if (dynamic_cast<const Button*>(w)) return "Button";
    if (dynamic_cast<const Toggle*>(w)) return "Toggle";
    if (dynamic_cast<const Slider*>(w)) return "Slider";
    if (dynamic_cast<const InputField*>(w)) return "InputField";
    if (dynamic_cast<const Dropdown*>(w)) return "Dropdown";
    if (dynamic_cast<const ScrollList*>(w)) return "ScrollList";
    if (dynamic_cast<const Image*>(w)) return "Image";
    return "Widget";
}

// An inactive or destroyed node hides its whole subtree, since the children are reached only
// through this call. It still uses up its index in the parent's loop: if the first child is
// inactive, the second prints as 1.
void DumpNode(const Node& n, int index, int depth, std::ostream& out) {
    if (!n.activeSelf() || n.destroyed()) return;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << index << ' ' << n.name();
    if (const Widget* w = n.widget()) {
        out << " [" << KindOf(w) << ']';
        if (auto* l = dynamic_cast<const Label*>(w)) out << ' ' << Quote(l->text);
        if (auto* t = dynamic_cast<const Toggle*>(w)) out << (t->isOn ? " on" : " off");
        if (auto* s = dynamic_cast<const Slider*>(w))
            out << " value=" << FloatText(s->value()) << " of " << FloatText(s->minValue) << ".." << FloatText(s->maxValue);
        if (auto* f = dynamic_cast<const InputField*>(w)) {
            out << ' ' << Quote(f->text);
            if (f->focused) out << " focused";
        }
        if (auto* d = dynamic_cast<const Dropdown*>(w)) {
            out << " value=" << d->value();
            // The selected value may lie outside the options, as in an empty list; then the number
            // is printed without a text.
            if (d->value() >= 0 && static_cast<size_t>(d->value()) < d->options.size())
                out << ' ' << Quote(d->options[static_cast<size_t>(d->value())]);
            if (d->expanded) out << " expanded";
        }
        if (auto* l = dynamic_cast<const ScrollList*>(w)) out << " scroll=" << FloatText(l->scroll);
        if (!n.tag.empty()) out << " tag=" << n.tag;
        if (w->raycastTarget) out << (w->Interactable() ? " interactable" : " not-interactable");
    } else if (!n.tag.empty()) {
        out << " tag=" << n.tag;
    }
    if (const Animator* a = n.animator(); a && !a->state.empty()) out << " anim=" << a->state;
    if (const ParticleEmitter* p = n.particles(); p && p->playing) out << " particles";
    out << '\n';
    int i = 0;
    for (const auto& c : n.children()) DumpNode(*c, i++, depth + 1, out);
}

// Whether n is still somewhere in the engine's tree; pointers are compared, never followed.
bool Contains(const Node& root, const Node* n) {
    // The root itself is not matched, only what lies below it.
    for (const auto& c : root.children())
        if (c.get() == n || Contains(*c, n)) return true;
    return false;
}
bool InTree(Engine& e, const Node* n) { return Contains(e.persistentRoot(), n) || Contains(e.sceneRoot(), n); }

// JSON has no infinity or nan, so those become strings. For 0.1f the dump shows 0.1, where a plain
// widening to double would show 0.10000000149011612.
nlohmann::json FloatJson(float v) {
    if (!std::isfinite(v)) return FloatText(v);
    return std::stod(FloatText(v)); // the float's shortest text, not its binary tail
}

nlohmann::json FieldJson(const FieldPtr& f) {
    // The lambda names its return type because std::visit needs the same type from every
    // alternative. A double is written as it is, a float through FloatJson, and the remaining
    // types by the library's own conversion.
    return std::visit(
        [](auto* p) -> nlohmann::json {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, double>) {
                if (!std::isfinite(*p)) return FormatNumber(*p);
                return *p;
            } else if constexpr (std::is_same_v<T, float>) {
                return FloatJson(*p);
            } else {
                return *p;
            }
        },
        f);
}

} // namespace

std::string Quote(const std::string& s) {
    std::string out = "\"";
    // The unsigned type matters: as a signed char, a byte from 0x80 up would be negative and pass
    // the c < 0x20 test. This way UTF-8 text goes through unchanged and only control bytes are
    // escaped, such as 0x1b as \x1b.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Equal text matches first, so strings never depend on number parsing. Otherwise both sides must
// be finite numbers: "1" matches "1.0".
bool ValuesMatch(const std::string& actual, const std::string& expected) {
    if (actual == expected) return true;
    auto a = ParseDouble(actual), e = ParseDouble(expected);
    if (!a || !e) return false;
    // The tolerance is absolute up to 1 and grows with the expected value beyond that: for 1000000
    // it is 0.001.
    return std::fabs(*a - *e) <= 1e-9 * std::max(1.0, std::fabs(*e));
}

// Shows a key from two sides: raw is what the table holds, with its type, and value is what
// EncryptedPlayerPrefs returns for the same key. The table must therefore belong to the store that
// EncryptedPlayerPrefs reads.
PrefView ViewPref(const PrefsTable& table, const std::string& key) {
    PrefView v;
    const PrefsValue* raw = table.Find(key);
    if (!raw) {
        // This text is compared like any other value, so "expect-pref KEY (absent)" passes when
        // the key is missing.
        v.value = "(absent)";
        v.raw = "absent";
        return v;
    }
    if (auto* i = std::get_if<int>(raw)) {
        v.raw = "int " + std::to_string(*i);
        v.value = std::to_string(EncryptedPlayerPrefs::GetInt(key, 0));
        // The check runs on the stored number in the text form EncryptedPlayerPrefs uses for it,
        // not on the value read back above.
        v.checkFailed = !EncryptedPlayerPrefs::CheckEncryption(key, "int", EncryptedPlayerPrefs::IntValueText(*i));
    } else if (auto* f = std::get_if<float>(raw)) {
        v.raw = "float " + FloatText(*f);
        v.value = FloatText(EncryptedPlayerPrefs::GetFloat(key, 0.0f));
        v.checkFailed = !EncryptedPlayerPrefs::CheckEncryption(key, "float", EncryptedPlayerPrefs::FloatValueText(*f));
    } else {
        const std::string& s = std::get<std::string>(*raw);
        v.raw = "string " + Quote(s);
        v.value = EncryptedPlayerPrefs::GetString(key, "");
        v.checkFailed = !EncryptedPlayerPrefs::CheckEncryption(key, "string", s);
    }
    return v;
}

// The two roots are not printed as nodes; their children start at depth 1 under a heading, and
// numbering restarts at 0 for each root.
void DumpTree(Engine& engine, std::ostream& out) {
    out << "[persistent]\n";
    int i = 0;
    for (const auto& c : engine.persistentRoot().children()) DumpNode(*c, i++, 1, out);
    out << "[scene " << engine.sceneName() << "]\n";
    i = 0;
    for (const auto& c : engine.sceneRoot().children()) DumpNode(*c, i++, 1, out);
}

// Hands the code back so that a caller can report and return in one statement.
int ScriptDriver::Fail(const ScriptCommand& c, int code, const std::string& message) {
    err_ << "script: line " << c.line << ": " << CommandName(c.kind) << ": " << message << std::endl;
    return code;
}

void ScriptDriver::RunFrames(uint64_t n) {
    // Stopping is asked before each frame, so a long wait ends early once the game is quitting,
    // and no frame runs if it already was.
    for (uint64_t i = 0; i < n && !Stopping(); ++i) {
        run_.Frame(kFrameSeconds);
        if (afterFrame) afterFrame(kFrameSeconds);
    }
}

// Returns null with *why filled in, so why must not be null. A plain name that exists but is
// inactive gets its own message; a path gets the general one.
Node* ScriptDriver::Target(const ScriptCommand& c, std::string* why) {
    Engine& e = run_.engine();
    Node* n = e.FindPath(c.target);
    if (n) return n;
    if (c.target.find('/') == std::string::npos && e.FindAny(c.target))
        *why = "\"" + c.target + "\" is not active";
    else
        *why = "no active node \"" + c.target + "\"";
    return nullptr;
}

int ScriptDriver::Execute(const ScriptCommand& c) {
    // Each run looks up its target again, so a repeated tap fails as soon as an earlier run has
    // hidden the node.
    for (uint32_t i = 0; i < c.repeat && !Stopping(); ++i) {
        int rc = ExecuteOnce(c);
        if (rc != kExitOk) return rc;
    }
    return kExitOk;
}

int ScriptDriver::ExecuteOnce(const ScriptCommand& c) {
    // The engine is asked for anew for each command, so no reference is carried over a restart or
    // crash.
    Engine& e = run_.engine();
    switch (c.kind) {
    case CommandKind::Wait:
        // Rounding to the nearest frame keeps a quotient such as 59.9999 from losing a frame. A
        // wait below half a frame runs none.
        RunFrames(static_cast<uint64_t>(std::llround(c.seconds / kFrameSeconds)));
        return kExitOk;
    case CommandKind::Frames:
        RunFrames(c.count);
        return kExitOk;
    case CommandKind::Tap: {
        std::string why;
        Node* n = Target(c, &why);
        if (!n) return Fail(c, kExitCheckFailed, why);
        if (!e.Tap(n, &why)) return Fail(c, kExitCheckFailed, why);
        // One frame runs before the next command, so that command sees the game after the tap has
        // been through an update.
        RunFrames(1);
        return kExitOk;
    }
    case CommandKind::TapAt: {
        // The far edges are outside: on a canvas 720 wide, x = 719.5 is accepted and x = 720 is
        // refused.
        if (c.x < 0 || c.y < 0 || c.x >= kCanvasWidth || c.y >= kCanvasHeight)
            return Fail(c, kExitBadScript, "X Y must lie on the 720 x 1280 canvas");
        InputFrame in;
        in.pointer.push_back({PointerEvent::Down, {c.x, c.y}});
        in.pointer.push_back({PointerEvent::Up, {c.x, c.y}});
        // Press and release travel in one frame's input. RunFrames passes no input, so the frame
        // is run directly here and afterFrame has to be called by hand.
        run_.Frame(kFrameSeconds, in);
        if (afterFrame) afterFrame(kFrameSeconds);
        return kExitOk;
    }
    case CommandKind::Hold: {
        std::string why;
        Node* n = Target(c, &why);
        if (!n) return Fail(c, kExitCheckFailed, why);
        Widget* w = n->widget();
        // These tests come before PointerDown, so a hold that cannot work fails without touching
        // the game.
        if (!w || !w->raycastTarget) return Fail(c, kExitCheckFailed, "\"" + c.target + "\" has nothing to hold");
        if (!w->Interactable()) return Fail(c, kExitCheckFailed, "\"" + c.target + "\" is not interactable");
        e.PointerDown(n);
        RunFrames(static_cast<uint64_t>(std::llround(c.seconds / kFrameSeconds)));
        // The release goes to the node if it still exists; the engine sends no click to one
        // that went inactive meanwhile.
        if (InTree(e, n)) e.PointerUp(n);
        RunFrames(1);
        return kExitOk;
    }
    case CommandKind::Type: {
        std::string why;
        Node* n = Target(c, &why);
        if (!n) return Fail(c, kExitCheckFailed, why);
        auto* f = n->As<InputField>();
        if (!f) return Fail(c, kExitCheckFailed, "\"" + c.target + "\" is not an input field");
        if (!f->Interactable()) return Fail(c, kExitCheckFailed, "\"" + c.target + "\" is not interactable");
        e.Focus(f);
        f->SetText(c.text);
        // Focus is dropped only if f still has it; if SetText led to another field being focused,
        // that field keeps it.
        if (e.focusedField() == f) e.Focus(nullptr); // ends the edit: onEndEdit
        RunFrames(1);
        return kExitOk;
    }
    case CommandKind::Clock:
        // A clock command in a run without a fake clock is a mistake in the script, not a failed
        // check.
        if (!run_.fakeClock()) return Fail(c, kExitBadScript, "only a headless run has a clock to move");
        // The seconds are signed, so "-1h" passes -3600. No frame runs here; the game gets its
        // next update from a later command that runs frames.
        run_.fakeClock()->Advance(c.seconds);
        return kExitOk;
    case CommandKind::Seed:
        // Without a random service this does nothing and still succeeds.
        if (IRandom* r = run_.services().random) r->Seed(c.count);
        return kExitOk;
    case CommandKind::Scene:
        out_ << e.sceneName() << '\n';
        return kExitOk;
    case CommandKind::Tree:
        DumpTree(e, out_);
        return kExitOk;
    case CommandKind::Get:
    case CommandKind::Expect: {
        std::string v;
        // An unknown field is a script error, so a misspelt name cannot be mistaken for a wrong
        // value.
        if (!FieldRegistry::Instance().Read(c.target, &v)) return Fail(c, kExitBadScript, "unknown field \"" + c.target + "\"");
        if (c.kind == CommandKind::Get) {
            out_ << c.target << " = " << v << '\n';
            return kExitOk;
        }
        if (!ValuesMatch(v, c.text)) return Fail(c, kExitCheckFailed, c.target + " is " + v + ", expected " + c.text);
        return kExitOk;
    }
    case CommandKind::ExpectScene:
        if (e.sceneName() != c.target)
            return Fail(c, kExitCheckFailed, "the scene is \"" + e.sceneName() + "\", expected \"" + c.target + "\"");
        return kExitOk;
    case CommandKind::ExpectShown: {
        // A hidden node is still looked up, so a misspelt name fails instead of passing "no".
        // (A path below a shown node is found whether its end is active or not.)
        Node* n = e.FindPath(c.target);
        // For "Menu/Close" the slash is at index 4, so first is "Menu". Without a slash, find
        // gives npos and first is the whole target.
        const std::string first = c.target.substr(0, c.target.find('/'));
        // When the lookup found nothing, two cases are errors: first exists nowhere, or Find does
        // return it and so the rest of the path is wrong. What remains is a first node that exists
        // but is hidden, and then the target counts as hidden.
        if (!n && (!e.FindAny(first) || e.Find(first))) return Fail(c, kExitCheckFailed, "no node \"" + c.target + "\"");
        const bool shown = n && n->activeInHierarchy();
        if (shown != c.shown)
            return Fail(c, kExitCheckFailed, "\"" + c.target + "\" is " + (shown ? "shown" : "hidden") + ", expected " +
                                                 (c.shown ? "shown" : "hidden"));
        return kExitOk;
    }
    case CommandKind::Pref:
        return DoPref(c, false);
    case CommandKind::ExpectPref:
        return DoPref(c, true);
    case CommandKind::SetPref:
        switch (c.valueType) {
        // The result is dereferenced without a test because ParseLine has already refused text
        // that does not parse as the given type.
        case ValueType::Int: EncryptedPlayerPrefs::SetInt(c.target, *ParseInt32(c.text)); break;
        case ValueType::Float: EncryptedPlayerPrefs::SetFloat(c.target, *ParseFloat(c.text)); break;
        case ValueType::String: EncryptedPlayerPrefs::SetString(c.target, c.text); break;
        }
        return kExitOk;
    case CommandKind::SetRaw: {
        // Writes straight to the store and past EncryptedPlayerPrefs, so a script can set up a
        // value that EncryptedPlayerPrefs did not write. The types are handled as in set-pref.
        IPrefsStore& s = run_.store();
        switch (c.valueType) {
        case ValueType::Int: s.SetInt(c.target, *ParseInt32(c.text)); break;
        case ValueType::Float: s.SetFloat(c.target, *ParseFloat(c.text)); break;
        case ValueType::String: s.SetString(c.target, c.text); break;
        }
        return kExitOk;
    }
    case CommandKind::Dump:
        return DoDump(c);
    case CommandKind::Screenshot: {
        // The hook is optional: a missing one is a script error, while one that runs and fails
        // counts as a failed check.
        if (!screenshot) return Fail(c, kExitBadScript, "screenshots are not available here");
        std::string why;
        if (!screenshot(c.target, &why)) return Fail(c, kExitCheckFailed, why);
        return kExitOk;
    }
    case CommandKind::Restart:
        run_.Restart();
        return kExitOk;
    case CommandKind::Crash:
        run_.Crash();
        return kExitOk;
    }
    // Every case above returns, so only a kind without a case gets here.
    return Fail(c, kExitBadScript, "not handled");
}

int ScriptDriver::DoPref(const ScriptCommand& c, bool expect) {
    PrefView v = ViewPref(run_.store().table(), c.target);
    if (!expect) {
        out_ << c.target << " = " << v.value << " (raw: " << v.raw << (v.checkFailed ? ", check failed" : "") << ")\n";
        return kExitOk;
    }
    // Only the readable value is compared. A failed check is added to the message but does not
    // fail the command by itself.
    if (!ValuesMatch(v.value, c.text))
        return Fail(c, kExitCheckFailed,
                    c.target + " is " + v.value + " (raw: " + v.raw + (v.checkFailed ? ", check failed" : "") +
                        "), expected " + c.text);
    return kExitOk;
}

int ScriptDriver::DoDump(const ScriptCommand& c) {
    nlohmann::json j;
    j["scene"] = run_.engine().sceneName();
    // Starting from an explicit object makes an empty registry appear as {} and not as null; the
    // store below does the same.
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [name, ptr] : FieldRegistry::Instance().all()) fields[name] = FieldJson(ptr);
    j["fields"] = std::move(fields);
    nlohmann::json store = nlohmann::json::object();
    run_.store().table().ForEach([&](const std::string& key, const PrefsValue& value) {
        nlohmann::json entry;
        // The type is written next to the value because a JSON number alone does not tell an int
        // from a float.
        if (auto* i = std::get_if<int>(&value)) entry = {{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&value)) entry = {{"type", "float"}, {"value", FloatJson(*f)}};
        else entry = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        store[key] = std::move(entry);
    });
    j["store"] = std::move(store);
    std::ofstream f(c.target, std::ios::binary | std::ios::trunc);
    // Invalid UTF-8 in a stored string is written replaced, never as broken JSON.
    if (f) f << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!f) return Fail(c, kExitCheckFailed, "cannot write " + c.target);
    return kExitOk;
}

int ScriptDriver::RunText(std::string_view text) {
    std::vector<ScriptCommand> cmds;
    ParseError pe;
    // A bad line anywhere stops the script here, before its first command has touched the game.
    if (!ParseScript(text, &cmds, &pe)) {
        err_ << "script: " << pe.message << std::endl;
        return kExitBadScript;
    }
    for (const ScriptCommand& c : cmds) {
        if (Stopping()) break;
        int rc = Execute(c);
        // The flush comes before the return, so output is visible even when the command failed.
        out_.flush(); // whoever watches the output sees each line as it is done
        if (rc != kExitOk) return rc;
    }
    return kExitOk;
}

int ScriptDriver::RunStream(std::istream& in) {
    std::string line;
    int n = 0;
    // Stopping is tested before getline, so a stopped game does not wait for another line of
    // input.
    while (!Stopping() && std::getline(in, line)) {
        ++n;
        ParseError pe;
        // Lines are parsed as they arrive, so the commands before a bad line have already run. n
        // counts blank and comment lines too, which keeps reported numbers in step with the input.
        auto c = ParseLine(line, n, &pe);
        if (!c) {
            // An empty message means a blank or comment line, which is skipped.
            if (pe.message.empty()) continue;
            err_ << "script: " << pe.message << std::endl;
            return kExitBadScript;
        }
        int rc = Execute(*c);
        out_.flush();
        if (rc != kExitOk) return rc;
    }
    return kExitOk;
}

} // namespace ie::app
