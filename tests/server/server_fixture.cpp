// Helpers of the server tests.
#include "server/server_fixture.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/self_signed_cert.h"

// Runs outside programs for the server tests and hands out what those tests share. RunCommand
// waits for a command and collects its output, while ServerProcess keeps a server running and
// learns its port from the first line it prints. PgCluster uses RunCommand to drive a shell
// script, starts its cluster on first demand and remembers the outcome for the rest of the
// process. SharedServerFiles makes one certificate, key and secret, which ServerProcess::Start
// passes to the servers it runs. Temporary folders delete themselves, so objects that use one must
// end before it does.
extern char** environ;

namespace iet {
namespace {

std::string FixtureScript() { return std::string(IE_TEST_DIR) + "/server/pg_fixture.sh"; }

// The result borrows the characters of args, so args must outlive it and stay unchanged until the
// spawn call returns. The closing null pointer is how the exec family finds the end of the list.
std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> out;
    for (const std::string& a : args) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

} // namespace

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/ie-server-test-XXXXXX";
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer that
    // ends in a zero byte. A constructor has no error to return, and a test without its folder is
    // pointless, hence the abort.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) std::abort();
    path_ = buf.data();
}

TempDir::~TempDir() {
    // The error_code overload keeps remove_all from throwing out of a destructor; a folder that
    // cannot be removed stays behind.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// argv[0] must be a path, because posix_spawn does not search PATH. *output is written only if the
// command ran.
int RunCommand(const std::vector<std::string>& argv, std::string* output, bool quiet) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of other children. The copy that dup2 makes as
    // descriptor 1 loses the flag, so this child still has its output.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    auto args = Argv(argv);
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, the read loop below would never see the end of the
    // output.
    close(pipeFds[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        // The pipe is emptied before waitpid, since a child blocked on a full pipe would never
        // exit. Reading ends when the last holder of the write end closes it, so a background
        // process that keeps this output open also keeps the caller waiting.
        while ((n = read(pipeFds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0) out.append(buf, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    if (rc != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (output) *output = out;
    // A command killed by a signal gives -1, the same as one that could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, so callers cannot tell it from an empty
// file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Stops the cluster when the test process ends.
struct PgClusterStopper {
    ~PgClusterStopper() {
        PgCluster& c = PgCluster::Get();
        if (c.running_) RunCommand({"/bin/bash", FixtureScript(), "stop", c.dir_});
    }
};

PgCluster& PgCluster::Get() {
    static PgCluster cluster;
    static PgClusterStopper stopper; // constructed after cluster: destroyed before it
    return cluster;
}

bool PgCluster::Available() {
    // tried_ is set even when the start fails, so later calls return the first result and do not
    // start the script again.
    if (!tried_) Start();
    return running_;
}

void PgCluster::Start() {
    tried_ = true;
    const char* base = std::getenv("TMPDIR");
    // The process id and the clock digits keep test processes that run side by side in separate
    // folders. Only the path is made here; the script receives it as its argument.
    dir_ = std::string(base && *base ? base : "/tmp") + "/ie-pg-" + std::to_string(getpid()) + "-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
    std::string out;
    const int status = RunCommand({"/bin/bash", FixtureScript(), "start", dir_}, &out);
    // The script reports missing server binaries with exit status 77, which becomes a skip reason
    // and not a start error.
    if (status == 77) {
        skipReason_ = "PostgreSQL server binaries are not installed (apt-get install postgresql)";
        return;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    if (status != 0 || out.rfind("postgresql://", 0) != 0) {
        startError_ = "pg_fixture.sh start failed with status " + std::to_string(status);
        // running_ stays false here, so PgClusterStopper will not stop this cluster at exit;
        // whatever the script left half started is stopped now.
        RunCommand({"/bin/bash", FixtureScript(), "stop", dir_});
        return;
    }
    baseUri_ = out;
    running_ = true;
}

std::string PgCluster::NewDatabase() {
    // The counter makes names unique within the process and the process id across processes: the
    // first database of process 4711 is t4711_1.
    const std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    PGconn* conn = PQconnectdb(baseUri_.c_str());
    std::string error;
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str()); // a name we made: no user input
        if (PQresultStatus(r) != PGRES_COMMAND_OK) error = PQresultErrorMessage(r);
        PQclear(r);
    } else {
        error = PQerrorMessage(conn);
    }
    // libpq hands out a connection object even when connecting fails, so PQfinish is due on both
    // paths, and the error text is copied before it.
    PQfinish(conn);
    if (!error.empty()) return "";
    const size_t slash = baseUri_.rfind('/');
    return baseUri_.substr(0, slash + 1) + name;
}

std::string BackendName(Backend b) { return b == Backend::Sqlite ? "sqlite" : "postgres"; }

std::string NewDatabaseLocation(Backend b, const TempDir& dir, std::string* skip) {
    if (b == Backend::Sqlite) return dir / "scores.db";
    PgCluster& pg = PgCluster::Get();
    // Available() has to run before the two reasons are read, because it is the call that fills
    // one of them.
    if (!pg.Available()) {
        *skip = pg.SkipReason().empty() ? pg.StartError() : pg.SkipReason();
        return "";
    }
    return pg.NewDatabase();
}

const ServerFiles& SharedServerFiles() {
    // Declared before files, so the folder is removed only at process exit and the paths handed
    // out stay valid for every test.
    static TempDir dir;
    static ServerFiles files = [] {
        ServerFiles f;
        std::string error;
        if (!ies::MakeSelfSignedCert(dir.path(), &error)) std::abort();
        f.cert = dir / "cert.pem";
        f.key = dir / "key.pem";
        f.secretFile = dir / "secret";
        f.secret = "7301986245510387729164053918276"; // 31 digits, as the game's default has
        // The file ends in a newline but f.secret does not, so tests that sign with f.secret rely
        // on the server trimming what it reads.
        WriteFile(f.secretFile, f.secret + "\n");
        chmod(f.secretFile.c_str(), 0600);
        return f;
    }();
    return files;
}

ServerProcess::~ServerProcess() { Stop(); }

bool ServerProcess::Start(const std::string& db, const std::vector<std::string>& extraArgs, std::string* error) {
    const ServerFiles& files = SharedServerFiles();
    dir_ = std::make_unique<TempDir>();
    // Port 0 lets the system pick a free port, so servers can run side by side; the real number
    // comes back in the listening line.
    std::vector<std::string> args = {IE_SERVER_BINARY, "--listen", "127.0.0.1:0", "--cert", files.cert, "--key", files.key,
                                     "--db", db, "--secret-file", files.secretFile, "--threads", "4"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    const std::string logPath = *dir_ / "stderr.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    auto argv = Argv(args);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        pid_ = -1;
        *error = "cannot run " + std::string(IE_SERVER_BINARY) + ": " + std::strerror(rc);
        return false;
    }
    // Wait up to 20 s for "listening on https://127.0.0.1:PORT/".
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waiting for the newline matters: one read may end in the middle of the port digits. The 100
    // ms polls let the deadline be checked while nothing arrives.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buf[256];
            const ssize_t n = read(out[0], buf, sizeof buf);
            // End of output before a full line means the server has exited or closed its output,
            // so there is no reason to wait out the 20 seconds.
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
    }
    close(out[0]);
    const size_t at = line.find("https://127.0.0.1:");
    if (at == std::string::npos) {
        *error = "the server did not start: " + Log();
        Stop();
        return false;
    }
    port_ = std::atoi(line.c_str() + at + std::strlen("https://127.0.0.1:"));
    return port_ > 0;
}

void ServerProcess::Stop() {
    // Makes a second Stop harmless, as when the destructor follows an explicit call. It also keeps
    // -1 away from kill, where it would mean every process this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // SIGTERM gets about 5 seconds, 100 rounds of 50 ms, for an orderly shutdown before SIGKILL.
    // Both paths reap the child, so no zombie remains.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

// The folder outlives Stop, so the log can still be read after shutdown. Before the first Start
// there is no folder and the log is empty.
std::string ServerProcess::Log() const { return dir_ ? ReadFile(*dir_ / "stderr.log") : ""; }

} // namespace iet
