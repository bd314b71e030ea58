// Reachability from the interface list.
#include "platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace ie {

namespace {

// Judges reachability from the local interface list alone, without sending anything. Reachable
// keeps the scan's answer in mutable members, so a lost link can go unnoticed for up to a second.
// IsLoopbackHost stands apart: it cuts a host or URL down to the bare host in lower case and tests
// that text.
bool ScanInterfaces(bool allowLoopback) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface can be listed without an address, so this comes before reading the family.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        if ((flags & IFF_LOOPBACK) && !allowLoopback) continue;
        found = true;
    }
    freeifaddrs(list);
    return found;
}

} // namespace

bool SystemNetwork::Reachable() const {
    const auto now = std::chrono::steady_clock::now();
    if (!haveCache_ || now - checkedAt_ >= std::chrono::seconds(1)) {
        cached_ = ScanInterfaces(allowLoopback_);
        haveCache_ = true;
        checkedAt_ = now;
    }
    return cached_;
}

bool IsLoopbackHost(const std::string& hostOrUrl) {
    std::string h = hostOrUrl;
    const size_t scheme = h.find("://");
    if (scheme != std::string::npos) h = h.substr(scheme + 3);
    // Cutting the path and query first keeps an '@' inside them from being taken for the end of
    // user info.
    h = h.substr(0, h.find_first_of("/?#"));
    const size_t at = h.rfind('@');
    if (at != std::string::npos) h = h.substr(at + 1);
    if (!h.empty() && h.front() == '[') {
        const size_t close = h.find(']');
        h = close == std::string::npos ? h.substr(1) : h.substr(1, close - 1);
    } else if (h.find(':') != h.rfind(':')) {
        // bare IPv6 without brackets: no port to strip
    } else {
        h = h.substr(0, h.find(':'));
    }
    for (auto& c : h)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (h == "localhost" || h == "::1") return true;
    // The length test demands at least one character before the suffix.
    if (h.size() > 10 && h.compare(h.size() - 10, 10, ".localhost") == 0) return true;
    if (h.rfind("127.", 0) != 0) return false;
    // 127.x.y.z only as an address, not as a name such as 127.example.com.
    for (char c : h)
        if (c != '.' && (c < '0' || c > '9')) return false;
    return true;
}

} // namespace ie
