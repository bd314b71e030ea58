// The HTTPS transport of the score service (cpp-httplib over OpenSSL). httplib.h stays in
// the .cpp: it is heavy, and its class layouts depend on its build flags.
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

    // Binds and starts serving on a thread of its own. False with *error when the certificate
    // or the address is unusable.
    bool Start(const ServerOptions& options, std::shared_ptr<LeaderboardService> service, std::string* error);
    int port() const; ///< the bound port (useful with port 0)
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One log line on standard error, with the UTC time. Thread-safe.
void LogLine(const std::string& text);

} // namespace ies
