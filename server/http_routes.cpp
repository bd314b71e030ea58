// Routing by exact path (escapes decoded, as browsers may send them), GET and HEAD only.
#include "http_routes.h"

#include "query_text.h"

namespace ies {
namespace {

// Maps a request's method and target to one of the service's answers, or to a refusal built here,
// and pairs it with its log line. Route splits the target at the first "?", decodes the path and
// calls the service; Served logs an answer only when it carries a rejection, while
// TransportRefusal always fills in the log line. RequestLineStart and OversizedHeadStatus work on
// raw bytes, for heads the parser gave up on. Nothing here keeps state between calls.
std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XY decoded; "+" stays (a path is not a form); a malformed escape stays as written.
std::string DecodePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && HexDigit(path[i + 1]) >= 0 && HexDigit(path[i + 2]) >= 0) {
            // One pass only: "%2F" gives 2 * 16 + 15 = 47, a slash, while "%2541" ends as "%41"
            // and is not decoded again.
            out.push_back(static_cast<char>(HexDigit(path[i + 1]) * 16 + HexDigit(path[i + 2])));
            i += 2;
        } else {
            out.push_back(path[i]);
        }
    }
    return out;
}

const char* RefusalText(int status) {
    switch (status) {
    case 404: return "not found";
    case 413: return "body too large";
    case 414: return "URI too long";
    case 431: return "header too large";
    case 500: return "internal error";
    default: return "refused";
    }
}

// Drops the query, which in a score post holds the player's name and hash.
std::string LogLineOf(int status, std::string_view method, std::string_view target, const std::string& addr, std::string_view why) {
    return std::to_string(status) + " " + LoggableText(method, 16) + " " + LoggableText(PathOf(target), 80) + " from " + LoggableText(addr, 64) +
           ": " + std::string(why);
}

// A service answer, with its log line when it refused.
Routed Served(std::string_view method, std::string_view target, const std::string& addr, Reply reply) {
    Routed r;
    // Read before the move below, which may leave reply.rejection empty.
    if (!reply.rejection.empty()) r.logLine = LogLineOf(reply.status, method, target, addr, reply.rejection);
    r.reply = std::move(reply);
    return r;
}

} // namespace

Routed TransportRefusal(int status, std::string_view method, std::string_view target, const std::string& addr) {
    Routed r;
    r.reply.status = status;
    r.reply.body = std::string(RefusalText(status)) + "\n";
    r.logLine = LogLineOf(status, method, target, addr, RefusalText(status));
    return r;
}

Routed Route(LeaderboardService& service, std::string_view method, std::string_view target, const std::string& addr) {
    if (method != "GET" && method != "HEAD") return TransportRefusal(404, method, target, addr);
    const size_t q = target.find('?');
    const std::string path = DecodePath(target.substr(0, q));
    if (path == "/gamedata/addscore.php") {
        // Without a "?", q + 1 would wrap to 0 and pass the whole path as the query.
        const std::string_view query = q == std::string_view::npos ? std::string_view() : target.substr(q + 1);
        return Served(method, target, addr, service.AddScore(query, addr));
    }
    if (path == "/gamedata/display.php") return Served(method, target, addr, service.Display());
    if (path == "/time.php") return Served(method, target, addr, service.Time());
    if (path == "/") return Served(method, target, addr, service.Page());
    return TransportRefusal(404, method, target, addr);
}

void RequestLineStart(std::string_view head, std::string_view* method, std::string_view* target) {
    const auto token = [](std::string_view s) { return s.substr(0, s.find_first_of(" \r\n")); };
    *method = token(head);
    *target = std::string_view();
    // Only a blank leads to a target: "GET /x HTTP/1.1" gives "GET" and "/x", but a head that
    // stops after "GET" leaves it empty.
    if (method->size() < head.size() && head[method->size()] == ' ') *target = token(head.substr(method->size() + 1));
}

// A line end at 9000 gives 414, at 200 it gives 431; the method and version count towards the
// length too.
int OversizedHeadStatus(std::string_view head) {
    const size_t lineEnd = head.find('\n');
    return lineEnd == std::string_view::npos || lineEnd > kMaxTargetBytes ? 414 : 431;
}

} // namespace ies
