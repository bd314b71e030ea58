// Command-line parsing: flags take their value as the next argument or after "=".
#include "app/app_options.h"

namespace ie::app {

namespace {

// "--flag value" or "--flag=value". Advances i past what it used.
bool TakeValue(const std::vector<std::string>& args, size_t& i, const std::string& flag, std::string* value,
               std::string* error) {
    // The separate form takes the next argument as it stands, so --script - yields a single dash.
    // For --save=x.db the value starts at flag.size() + 1, here 7, just past the equals sign.
    const std::string& a = args[i];
    if (a.size() > flag.size() && a.compare(0, flag.size(), flag) == 0 && a[flag.size()] == '=') {
        *value = a.substr(flag.size() + 1);
    } else if (i + 1 < args.size()) {
        *value = args[++i];
    } else {
        *error = flag + " needs a value";
        return false;
    }
    // Catches both --save= and an empty next argument. An empty path in AppOptions means the
    // default, so an empty value would look as if the flag had not been given.
    if (value->empty()) {
        *error = flag + " needs a non-empty value";
        return false;
    }
    return true;
}

// Comparing one character past the flag's length keeps --saves from matching --save.
bool Is(const std::string& a, const std::string& flag) {
    return a == flag || (a.size() > flag.size() && a.compare(0, flag.size() + 1, flag + "=") == 0);
}

} // namespace

// error must point to a string. It is written on failure, and the first bad argument ends the
// parse. A repeated path flag keeps its last value, while each --set adds an entry.
std::optional<AppOptions> ParseArgs(const std::vector<std::string>& args, std::string* error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (Is(a, "--save")) {
            // TakeValue moves i onto a separate value, and the loop's own ++i then steps past it,
            // so the value is not read as a flag.
            if (!TakeValue(args, i, "--save", &o.savePath, error)) return std::nullopt;
        } else if (Is(a, "--script")) {
            if (!TakeValue(args, i, "--script", &o.scriptPath, error)) return std::nullopt;
        } else if (Is(a, "--config")) {
            if (!TakeValue(args, i, "--config", &o.configPath, error)) return std::nullopt;
        } else if (Is(a, "--screenshot-on-exit")) {
            if (!TakeValue(args, i, "--screenshot-on-exit", &o.screenshotOnExit, error)) return std::nullopt;
        } else if (Is(a, "--set")) {
            std::string kv;
            if (!TakeValue(args, i, "--set", &kv, error)) return std::nullopt;
            // Splits at the first equals sign: a=b=c gives key a and value b=c, and a= gives an
            // empty value. A missing key, as in =b, is refused.
            size_t eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) {
                *error = "--set expects key=value, got \"" + kv + "\"";
                return std::nullopt;
            }
            o.overrides.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
        } else {
            *error = "unknown argument \"" + a + "\" (try --help)";
            return std::nullopt;
        }
    }
    return o;
}

std::string UsageText() {
    return "Usage: inbox-empire [options]\n"
           "  --headless                 no window: fake clock, fixed 1/60 s frames (needs --script)\n"
           "  --save PATH                save file (default: $XDG_DATA_HOME/inbox-empire/save.db)\n"
           "  --script FILE|-            run script commands from FILE or standard input\n"
           "  --set key=value            override a setting (repeatable)\n"
           "  --config FILE              user settings (default: $XDG_CONFIG_HOME/inbox-empire/config.json)\n"
           "  --screenshot-on-exit FILE  write a PNG of the last frame when the game ends\n"
           "  --help                     this text\n";
}

} // namespace ie::app
