// The HTTPS transport of the score service: event-driven (Boost.Beast on Asio with OpenSSL),
// a small fixed pool of io threads, bounded times for the handshake, the request and idle
// keep-alive, and a cap on open connections. Beast stays in the .cpp files: it is heavy.
#pragma once

#include <memory>
#include <string>

#include "leaderboard_service.h"
#include "server_options.h"

namespace ies {

class HttpsServer {
public:
    HttpsServer();
    ~HttpsServer(); ///< stops and joins
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    // Binds and starts serving on its io threads. False with *error when the certificate or
    // the address is unusable.
    bool Start(const ServerOptions& options, std::shared_ptr<LeaderboardService> service, std::string* error);
    int port() const; ///< the bound port (useful with port 0)
    // Closes every connection, joins the io threads and writes the refusal summary.
    void Stop();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// One log line on standard error, with the UTC time. Thread-safe.
void LogLine(const std::string& text);

} // namespace ies
