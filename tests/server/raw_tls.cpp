// Raw loopback connections (OpenSSL straight on blocking sockets).
#include "server/raw_tls.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace iet {
namespace {

SSL_CTX* ClientContext() {
    static SSL_CTX* ctx = [] {
        SSL_CTX* c = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_verify(c, SSL_VERIFY_NONE, nullptr);
        return c;
    }();
    return ctx;
}

bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0;
}

} // namespace

bool RaiseFileLimit(size_t need) {
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) != 0) return false;
    if (lim.rlim_cur >= need) return true;
    if (lim.rlim_max < need) {
        rlimit wider = lim;
        wider.rlim_max = need; // works for root only
        wider.rlim_cur = need;
        if (setrlimit(RLIMIT_NOFILE, &wider) == 0) return true;
    }
    lim.rlim_cur = std::min<rlim_t>(lim.rlim_max, need);
    return setrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur >= need;
}

int ConnectTcp(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

bool PeerClosed(int fd, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p{fd, POLLIN | POLLRDHUP, 0};
        if (poll(&p, 1, static_cast<int>(std::max<long long>(0, left))) > 0) {
            if (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) return true;
            char buf[4096]; // bytes before the close (a TLS alert): read past them
            const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return true;
        }
        if (left <= 0) return false;
    }
}

TlsConnection::~TlsConnection() {
    if (ssl_) SSL_free(ssl_);
    if (fd_ >= 0) close(fd_);
}

bool TlsConnection::Open(int port) {
    fd_ = ConnectTcp(port);
    if (fd_ < 0) return false;
    const timeval limit{10, 0}; // a blocking read never outlasts the test
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ssl_ = SSL_new(ClientContext());
    SSL_set_fd(ssl_, fd_);
    return SSL_connect(ssl_) == 1;
}

bool TlsConnection::Send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const int n = SSL_write(ssl_, bytes.data() + done, static_cast<int>(bytes.size() - done));
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool TlsConnection::Fill(int timeoutMs) {
    if (SSL_pending(ssl_) == 0 && !WaitReadable(fd_, timeoutMs)) return false;
    char buf[16384];
    const int n = SSL_read(ssl_, buf, sizeof buf);
    if (n <= 0) return false;
    pending_.append(buf, static_cast<size_t>(n));
    return true;
}

RawResponse TlsConnection::Read(int timeoutMs, bool head) {
    RawResponse r;
    size_t end;
    while ((end = pending_.find("\r\n\r\n")) == std::string::npos)
        if (!Fill(timeoutMs)) return r;
    r.head = pending_.substr(0, end + 2);
    pending_.erase(0, end + 4);
    if (r.head.rfind("HTTP/1.1 ", 0) == 0) r.status = std::atoi(r.head.c_str() + 9);
    size_t at = r.head.find("\r\n") + 2;
    while (at < r.head.size()) {
        const size_t eol = r.head.find("\r\n", at), colon = r.head.find(':', at);
        if (colon < eol) {
            std::string name = r.head.substr(at, colon - at);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            r.fields[name] = r.head.substr(colon + 2, eol - colon - 2);
        }
        at = eol + 2;
    }
    const size_t length = head || !r.fields.count("content-length") ? 0 : std::strtoul(r.fields["content-length"].c_str(), nullptr, 10);
    while (pending_.size() < length)
        if (!Fill(timeoutMs)) return RawResponse{};
    r.body = pending_.substr(0, length);
    pending_.erase(0, length);
    return r;
}

bool TlsConnection::ClosedByPeer(int timeoutMs) {
    if (!pending_.empty()) return false;
    if (WaitReadable(fd_, timeoutMs)) {
        char buf[4096];
        const int n = SSL_read(ssl_, buf, sizeof buf);
        if (n > 0) {
            pending_.append(buf, static_cast<size_t>(n));
            return false;
        }
        // Its TLS goodbye is answered, as a well-behaved client does, so it can close at once.
        if (SSL_get_error(ssl_, n) == SSL_ERROR_ZERO_RETURN) SSL_shutdown(ssl_);
    }
    return PeerClosed(fd_, timeoutMs);
}

Siege::~Siege() {
    for (int fd : idle_) close(fd);
}

bool Siege::Open(int port, int idle, int slow, std::string* error) {
    for (int i = 0; i < idle; ++i) {
        const int fd = ConnectTcp(port);
        if (fd < 0) {
            *error = "idle connection " + std::to_string(i) + " failed: " + std::to_string(errno);
            return false;
        }
        idle_.push_back(fd);
    }
    for (int i = 0; i < slow; ++i) {
        auto c = std::make_unique<TlsConnection>();
        if (!c->Open(port) || !c->Send("GET /gamedata/display.php HTTP/1.1\r\nHost: 127.0.0.1\r\n")) {
            *error = "slow connection " + std::to_string(i) + " failed";
            return false;
        }
        slow_.push_back(std::move(c));
    }
    return true;
}

void Siege::Trickle() {
    for (auto& c : slow_) c->Send("X-Wait: 1\r\n");
}

int Siege::IdleStillOpen() const {
    return static_cast<int>(std::count_if(idle_.begin(), idle_.end(), [](int fd) { return !PeerClosed(fd, 0); }));
}

int Siege::SlowStillOpen() const {
    return static_cast<int>(std::count_if(slow_.begin(), slow_.end(), [](const auto& c) { return !PeerClosed(c->fd(), 0); }));
}

} // namespace iet
