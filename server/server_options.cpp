// Flags and the JSON config file of the server. nlohmann/json stays in this file.
#include "server_options.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ies {
namespace {

// Turns command-line flags, a JSON config file and the environment into one ServerOptions.
// ParseServerArgs walks the arguments in order and LoadServerConfigFile walks the JSON keys; both
// reduce an ordinary setting to a camel-case name and a text value for ApplySetting, which checks
// and stores it. Values are stored as they are met, so a later one overwrites an earlier one.
// FinishServerOptions belongs after parsing: it fills in paths that are still empty, reads the
// secret file and rejects an unusable secret.
bool ParseInt(const std::string& text, long min, long max, long* out) {
    if (text.empty() || text.size() > 12) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "8x" leaves end on the x and is
    // refused. The length limit of 12 still leaves room for the largest maximum used here,
    // 3153600000.
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    *out = v;
    return true;
}

// The limit of 24 characters has to fit what std::to_string makes of a JSON number: 1e9 arrives as
// "1000000000.000000", 17 characters.
bool ParseNumber(const std::string& text, double min, double max, double* out) {
    if (text.empty() || text.size() > 24) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // The range test is written as a negation so that NaN, which fails both comparisons, is
    // refused too.
    if (errno != 0 || *end != '\0' || !(v >= min && v <= max)) return false;
    *out = v;
    return true;
}

// One setting by its name, from a flag or the config file. The value arrives as text.
bool ApplySetting(const std::string& name, const std::string& value, ServerOptions* o, std::string* error) {
    long n = 0;
    double d = 0;
    // Puts the setting's name before the message and returns false, so a branch can report and
    // leave in one statement.
    const auto bad = [&](const char* what) {
        *error = name + ": " + what;
        return false;
    };
    if (name == "listen") {
        if (!ParseListen(value, &o->host, &o->port)) return bad("expected HOST:PORT, e.g. 127.0.0.1:8443");
    } else if (name == "cert") {
        o->certFile = value;
    } else if (name == "key") {
        o->keyFile = value;
    } else if (name == "db") {
        o->db = value;
    } else if (name == "secretFile") {
        o->secretFile = value;
    } else if (name == "threads") {
        if (!ParseInt(value, 1, 256, &n)) return bad("expected a whole number from 1 to 256");
        // The range check has already bounded n, so narrowing it to int loses nothing here or in
        // the similar branches below.
        o->threads = static_cast<int>(n);
    } else if (name == "maxConnections") {
        if (!ParseInt(value, 1, 1000000, &n)) return bad("expected a whole number from 1 to 1000000");
        o->maxConnections = static_cast<int>(n);
    } else if (name == "readTimeoutSeconds" || name == "writeTimeoutSeconds" || name == "keepAliveSeconds") {
        if (!ParseInt(value, 1, 300, &n)) return bad("expected seconds from 1 to 300");
        (name == "readTimeoutSeconds" ? o->readTimeoutSeconds : name == "writeTimeoutSeconds" ? o->writeTimeoutSeconds : o->keepAliveSeconds) =
            static_cast<int>(n);
    } else if (name == "playerPostsPerMinute" || name == "addressPostsPerMinute") {
        if (!ParseNumber(value, 0, 1e9, &d)) return bad("expected a number, 0 for no limit");
        (name == "playerPostsPerMinute" ? o->service.playerPostsPerMinute : o->service.addressPostsPerMinute) = d;
    } else if (name == "playerBurst" || name == "addressBurst") {
        if (!ParseNumber(value, 1, 1e9, &d)) return bad("expected a number of at least 1");
        (name == "playerBurst" ? o->service.playerBurst : o->service.addressBurst) = d;
    } else if (name == "maxReputationPercent") {
        if (!ParseInt(value, 0, 1000000, &n)) return bad("expected a whole number from 0 to 1000000");
        o->service.policy.maxReputationPercent = n;
    } else if (name == "firstPostWindowSeconds" || name == "graceSeconds") {
        // The upper bound is 100 years, 3153600000 seconds. That is more than a 32-bit int holds,
        // so the product is computed as long.
        if (!ParseInt(value, 0, 100L * 365 * 24 * 3600, &n)) return bad("expected seconds");
        (name == "graceSeconds" ? o->service.policy.graceSeconds : o->service.policy.firstPostWindowSeconds) = n;
    } else if (name == "displayCacheMs") {
        if (!ParseInt(value, 0, 600000, &n)) return bad("expected milliseconds from 0 to 600000");
        o->service.displayCacheMs = static_cast<int>(n);
    } else {
        *error = "unknown setting " + name;
        // LoadServerConfigFile and ParseServerArgs both rely on this branch to catch misspelt
        // names. ParseServerArgs also recognises the message by its first two words, so the
        // wording must change in both places.
        return false;
    }
    return true;
}

// --secret-file -> secretFile, --player-posts-per-minute -> playerPostsPerMinute.
std::string CamelFromFlag(const std::string& flag) {
    std::string out;
    bool upper = false;
    // Starts at 2 to skip the leading "--", which callers must supply. Each later dash is dropped
    // and raises the next character.
    for (size_t i = 2; i < flag.size(); ++i) {
        if (flag[i] == '-') { upper = true; continue; }
        out.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(flag[i]))) : flag[i]);
        upper = false;
    }
    return out;
}

// Text made up of blanks gives an empty string, since a then runs up to b. The casts matter
// because isspace is undefined for negative char values.
std::string Trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

bool ReadSmallFile(const std::string& path, size_t limit, std::string* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream ss;
    // An empty file inserts no characters and sets failbit on ss, but str() still returns empty
    // text. Callers therefore see an empty file as content to judge and not as a read error.
    ss << in.rdbuf();
    *out = ss.str();
    if (out->size() > limit) {
        *error = path + " is larger than expected";
        return false;
    }
    return true;
}

} // namespace

bool ParseListen(const std::string& text, std::string* host, int* port) {
    std::string h, p;
    if (!text.empty() && text[0] == '[') { // [::1]:8443
        const size_t close = text.find(']');
        // A port is required after the bracket. For "[::1]:8443" close is 4, so the host is the 3
        // characters from index 1 and the port starts at index 6.
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return false;
        h = text.substr(1, close - 1);
        p = text.substr(close + 2);
    } else {
        // Searching from the right leaves any other colon in h, so "::1:8443" splits into "::1"
        // and "8443" and is refused below.
        const size_t colon = text.rfind(':');
        if (colon == std::string::npos) {
            h = "127.0.0.1";
            p = text;
        } else {
            h = text.substr(0, colon);
            p = text.substr(colon + 1);
            if (h.find(':') != std::string::npos) return false; // bare IPv6 needs brackets
        }
    }
    long n = 0;
    if (h.empty() || !ParseInt(p, 0, 65535, &n)) return false;
    *host = h;
    *port = static_cast<int>(n);
    return true;
}

void ApplyDefaultPaths(ServerOptions* o) {
    std::string base;
    // A variable that is set but empty counts as unset. With only HOME=/home/user the certificate
    // path becomes /home/user/.local/share/inbox-empire/server/cert.pem.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.local/share";
    else base = ".";
    const std::string dir = base + "/inbox-empire/server";
    // Only empty paths are filled, so this must run after flags and config have been applied.
    if (o->certFile.empty()) o->certFile = dir + "/cert.pem";
    if (o->keyFile.empty()) o->keyFile = dir + "/key.pem";
    if (o->db.empty()) o->db = dir + "/scores.db";
}

// Settings are stored one by one, so those accepted before a bad entry remain in o when this
// returns false.
bool LoadServerConfigFile(const std::string& path, ServerOptions* o, std::string* error) {
    std::string text;
    if (!ReadSmallFile(path, 1 << 20, &text, error)) return false;
    // The last argument turns exceptions off; a syntax error gives a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        *error = path + ": not a JSON object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Dashed keys are accepted as well, and "--" is put in front because CamelFromFlag skips
        // two characters. nlohmann::json iterates in sorted key order, so if both "grace-seconds"
        // and "graceSeconds" occur, the second wins.
        const std::string name = it.key().find('-') != std::string::npos ? CamelFromFlag("--" + it.key()) : it.key();
        if (!name.empty() && name[0] == '_') continue; // comments
        // The secret is handled here and not in ApplySetting, so ApplySetting treats the name as
        // unknown.
        if (name == "secret") {
            if (!it->is_string()) { *error = path + ": secret must be a string"; return false; }
            o->service.secret = it->get<std::string>();
            continue;
        }
        // Numbers become text so that flags and config share the same checks. A JSON 8 becomes "8"
        // and passes for threads, but 8.0 becomes "8.000000" and fails ParseInt.
        std::string value;
        if (it->is_string()) value = it->get<std::string>();
        else if (it->is_number_integer()) value = std::to_string(it->get<long long>());
        else if (it->is_number()) value = std::to_string(it->get<double>());
        else { *error = path + ": " + name + " must be a string or a number"; return false; }
        std::string why;
        if (!ApplySetting(name, value, o, &why)) {
            *error = path + ": " + why;
            return false;
        }
    }
    return true;
}

bool ParseServerArgs(const std::vector<std::string>& args, ServerOptions* o, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after help, so a bad argument later in the list still makes the call
            // fail.
            o->help = true;
            continue;
        }
        if (a.rfind("--", 0) != 0 || a.size() < 3) {
            *error = "unexpected argument " + a;
            return false;
        }
        std::string flag = a, value;
        const size_t eq = a.find('=');
        // Only the first equals sign separates, so a database URI may contain more of them in its
        // value.
        if (eq != std::string::npos) {
            flag = a.substr(0, eq);
            value = a.substr(eq + 1);
        } else {
            if (i + 1 >= args.size()) {
                *error = flag + " needs a value";
                return false;
            }
            // The next argument is consumed whatever it looks like, even when it begins with
            // dashes.
            value = args[++i];
        }
        if (flag == "--secret") {
            // A secret on the command line is visible to every user of the machine (ps).
            *error = "--secret is not accepted: put the secret in a file and pass --secret-file FILE";
            return false;
        }
        if (flag == "--make-cert") {
            o->makeCertDir = value;
        } else if (flag == "--config") {
            // The file is applied at this point in the argument order, so it also overrides flags
            // given before it.
            if (!LoadServerConfigFile(value, o, error)) return false;
        } else if (!ApplySetting(CamelFromFlag(flag), value, o, error)) {
            // Reports the flag as typed, because the user never wrote the camel-case name.
            if (error->rfind("unknown setting", 0) == 0) *error = "unknown flag " + flag;
            return false;
        }
    }
    return true;
}

bool FinishServerOptions(ServerOptions* o, std::string* error) {
    ApplyDefaultPaths(o);
    if (!o->secretFile.empty()) {
        std::string text;
        if (!ReadSmallFile(o->secretFile, 4096, &text, error)) return false;
        // Replaces a secret taken from the config file. Trimming drops the newline that editors
        // leave at the end, which the check for blanks below would otherwise refuse.
        o->service.secret = Trimmed(text);
        struct stat st{};
        // Any group or other permission bit triggers the warning: 0640 & 0077 is 0040. It is only
        // a warning, and startup goes on.
        if (::stat(o->secretFile.c_str(), &st) == 0 && (st.st_mode & 0077) != 0)
            std::fprintf(stderr, "warning: %s can be read by other users (chmod 600 it)\n", o->secretFile.c_str());
    }
    if (o->service.secret.empty()) {
        *error = "no shared secret: pass --secret-file FILE (or \"secretFile\" in --config)";
        return false;
    }
    if (o->service.secret.size() > 256) {
        *error = "the shared secret is longer than 256 characters";
        return false;
    }
    for (char c : o->service.secret) {
        // Refuses the space, control characters, DEL and the bytes of non-ASCII UTF-8 text.
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            *error = "the shared secret must be printable ASCII without blanks";
            return false;
        }
    }
    return true;
}

// The defaults in this text are written by hand; a change to a default in ServerOptions needs the
// same change here.
std::string ServerUsage() {
    return R"(inbox-empire-server: the leaderboard and time service of Inbox Empire (HTTPS).

  inbox-empire-server --make-cert DIR        write DIR/cert.pem and DIR/key.pem (self-signed)
  inbox-empire-server [settings]             serve until SIGINT or SIGTERM

Settings (flags; or a JSON file --config FILE with the camel-case names, e.g. "secretFile"):
  --listen HOST:PORT           default 127.0.0.1:8443; port 0 picks a free one
  --cert FILE --key FILE       PEM files; default $XDG_DATA_HOME/inbox-empire/server/{cert,key}.pem
  --db PATH|postgresql://...   SQLite file (default .../server/scores.db) or a PostgreSQL URI
  --secret-file FILE           the secret shared with the game (required; trimmed)
  --threads N                  io threads serving every connection (default 8)
  --max-connections N          connections open at once (default 10000)
  --read-timeout-seconds N     for the TLS handshake, and for each request from its first byte (5)
  --write-timeout-seconds N    for each answer (5)
  --keep-alive-seconds N       idle time allowed between requests (5)
  --player-posts-per-minute X --player-burst X       per-player post limit (default 6, burst 3)
  --address-posts-per-minute X --address-burst X     per-address post limit (default 60, burst 30)
  --max-reputation-percent N   highest reputation upgrade assumed by the cheat detector (1000)
  --first-post-window-seconds N  play time granted to a first post (604800)
  --grace-seconds N            slack added to every interval (60)
  --display-cache-ms N         how long a ranking is reused (1000)
)";
}

} // namespace ies
