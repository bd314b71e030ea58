// Raw loopback connections to the server for transport tests and the benchmark: TLS
// connections that send exactly the bytes given, and sieges of connections that hold the
// server's resources without ever finishing a request.
#pragma once

#include <openssl/ssl.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace iet {

// Raises this process's soft descriptor limit to at least `need` (up to the hard limit).
// False when the limit stays below it.
bool RaiseFileLimit(size_t need);

// A plain TCP connection to 127.0.0.1:port, or -1.
int ConnectTcp(int port);
// Whether the peer has closed fd (or reset it); waits up to timeoutMs for that to happen.
bool PeerClosed(int fd, int timeoutMs);

struct RawResponse {
    int status = 0;                              ///< 0: no answer
    std::string head;                            ///< status line and fields, as sent
    std::map<std::string, std::string> fields;   ///< by lower-case name
    std::string body;
};

class TlsConnection {
public:
    TlsConnection() = default;
    ~TlsConnection();
    TlsConnection(const TlsConnection&) = delete;
    TlsConnection& operator=(const TlsConnection&) = delete;

    // Connects and completes the handshake (the certificate is not checked: these tests
    // are about the transport).
    bool Open(int port);
    bool Send(const std::string& bytes);
    // One answer; the body by its Content-Length (none for HEAD: pass head=true).
    RawResponse Read(int timeoutMs, bool head = false);
    // Whether the server has closed the connection, waiting up to timeoutMs.
    bool ClosedByPeer(int timeoutMs);
    int fd() const { return fd_; }

private:
    bool Fill(int timeoutMs); ///< reads more into pending_
    int fd_ = -1;
    SSL* ssl_ = nullptr;
    std::string pending_;
};

// Connections that never finish a request: `idle` plain TCP connections that never say a
// word, and `slow` TLS connections that send a request head one header line at a time.
class Siege {
public:
    ~Siege();
    bool Open(int port, int idle, int slow, std::string* error);
    void Trickle();            ///< one more header line on every slow connection
    int IdleStillOpen() const; ///< how many the server has not closed
    int SlowStillOpen() const;

private:
    std::vector<int> idle_;
    std::vector<std::unique_ptr<TlsConnection>> slow_;
};

} // namespace iet
