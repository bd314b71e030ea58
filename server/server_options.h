// Settings of inbox-empire-server: command-line flags, or a JSON file (--config) with the
// same names in camel case; flags given after --config override it.
#pragma once

#include <string>
#include <vector>

#include "leaderboard_service.h"

namespace ies {

struct ServerOptions {
    std::string host = "127.0.0.1";  ///< loopback unless asked otherwise
    int port = 8443;                 ///< 0: any free port (printed at start)
    std::string certFile;
    std::string keyFile;
    std::string db;                  ///< SQLite path or postgresql:// URI
    std::string secretFile;
    int threads = 8;
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int keepAliveSeconds = 5;
    int maxConnections = 10000;      ///< open at once; the oldest idle one makes room
    ServiceSettings service;         ///< the secret lands in service.secret
    std::string makeCertDir;         ///< --make-cert DIR: write a certificate and stop
    bool help = false;
};

// Defaults that depend on the machine: $XDG_DATA_HOME/inbox-empire/server/...
void ApplyDefaultPaths(ServerOptions* options);

// Parses argv (without argv[0]). On failure *error says which flag and why.
bool ParseServerArgs(const std::vector<std::string>& args, ServerOptions* options, std::string* error);
bool LoadServerConfigFile(const std::string& path, ServerOptions* options, std::string* error);
// Reads the secret (from secretFile when set) and checks what must hold before starting.
bool FinishServerOptions(ServerOptions* options, std::string* error);

bool ParseListen(const std::string& text, std::string* host, int* port);

std::string ServerUsage();

} // namespace ies
