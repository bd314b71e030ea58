// What the transport answers apart from the wire: the four routes, the transport's own
// refusals (unknown path, oversized request) and their log lines.
#pragma once

#include <string>
#include <string_view>

#include "leaderboard_service.h"

namespace ies {

// Limits of one request.
constexpr size_t kMaxTargetBytes = 8192;  ///< request URI: 414 above
constexpr size_t kMaxHeaderBytes = 16384; ///< request line and header fields together: 431 above
constexpr size_t kMaxHeaderFields = 64;   ///< 431 above
constexpr size_t kMaxBodyBytes = 4096;    ///< GETs carry nothing worth reading: 413 above

struct Routed {
    Reply reply;
    std::string logLine; ///< "" when there is nothing to log
};

// method as sent ("GET"); target: path and query, still escaped; addr: the peer's address.
Routed Route(LeaderboardService& service, std::string_view method, std::string_view target, const std::string& addr);

// The transport's own refusal (404, 400, 413, 414, 431, 500) and its log line, which names
// the method, the path (without the query) and the address, each made printable.
Routed TransportRefusal(int status, std::string_view method, std::string_view target, const std::string& addr);

// The method and target of a request head that could not be parsed whole (cut at the first
// blank or line end); either may be empty.
void RequestLineStart(std::string_view head, std::string_view* method, std::string_view* target);

// The refusal for a request head over kMaxHeaderBytes: 414 when its request line alone is
// over kMaxTargetBytes (or not even ended), 431 otherwise.
int OversizedHeadStatus(std::string_view head);

} // namespace ies
