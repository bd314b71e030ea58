// Helpers of the server tests: temporary folders, the real server binary as a child
// process, a throw-away PostgreSQL cluster, and the two storage backends as a parameter.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "server/score_store.h"

namespace iet {

// A folder under $TMPDIR removed (with its contents) on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Runs a command to its end; returns its exit status (-1 when it could not run). Standard
// output goes to *output when given; standard error is dropped when quiet.
int RunCommand(const std::vector<std::string>& argv, std::string* output = nullptr, bool quiet = false);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

// The PostgreSQL cluster of this test process, started on first use through pg_fixture.sh
// and stopped at exit. Available() is false (with SkipReason()) when the server binaries are
// not installed; a cluster that exists but fails to start is a test failure, not a skip.
class PgCluster {
public:
    static PgCluster& Get();
    bool Available();
    const std::string& SkipReason() const { return skipReason_; }
    const std::string& StartError() const { return startError_; }
    // A URI of a fresh, empty database.
    std::string NewDatabase();

private:
    PgCluster() = default;
    void Start();
    bool tried_ = false;
    bool running_ = false;
    std::string dir_;
    std::string baseUri_;
    std::string skipReason_;
    std::string startError_;
    int databases_ = 0;
    friend struct PgClusterStopper;
};

enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend b);

// A database location of the backend: a SQLite file in dir, or a fresh PostgreSQL database.
// Empty when the backend is unavailable (*skip says why).
std::string NewDatabaseLocation(Backend b, const TempDir& dir, std::string* skip);

// Certificate, key and secret made once per test process.
struct ServerFiles {
    std::string cert, key, secretFile, secret;
};
const ServerFiles& SharedServerFiles();

// inbox-empire-server as a child process on a free loopback port.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the server with the shared certificate and secret, the database location and
    // extra flags, and waits for its "listening" line. False with *error on failure.
    bool Start(const std::string& db, const std::vector<std::string>& extraArgs, std::string* error);
    void Stop();
    int port() const { return port_; }
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Log() const; ///< what the server wrote to standard error

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::unique_ptr<TempDir> dir_;
};

} // namespace iet
