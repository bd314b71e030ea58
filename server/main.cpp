// inbox-empire-server: the leaderboard and time service, over HTTPS.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "https_server.h"
#include "self_signed_cert.h"
#include "server_options.h"

// Handles the help and certificate requests first, as short runs that exit at once; otherwise
// opens the store, wraps it in the service and runs the HTTPS server until a stop signal arrives.
// Exit status 2 means the options were refused, 1 that a later step failed. The signal mask is set
// before the store and the server exist, because threads inherit the mask of the thread that
// starts them.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ies::ServerOptions options;
    std::string error;
    if (!ies::ParseServerArgs(args, &options, &error)) {
        std::fprintf(stderr, "inbox-empire-server: %s\n(see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(ies::ServerUsage().c_str(), stdout);
        return 0;
    }
    if (!options.makeCertDir.empty()) {
        if (!ies::MakeSelfSignedCert(options.makeCertDir, &error)) {
            std::fprintf(stderr, "inbox-empire-server: %s\n", error.c_str());
            return 1;
        }
        std::printf("wrote %s/cert.pem and %s/key.pem\n", options.makeCertDir.c_str(), options.makeCertDir.c_str());
        return 0;
    }
    if (!ies::FinishServerOptions(&options, &error)) {
        std::fprintf(stderr, "inbox-empire-server: %s\n", error.c_str());
        return 2;
    }

    // Signals are taken by sigwait below, not by whichever thread they hit.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A peer that closes its socket mid-write then causes a write error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    auto store = ies::OpenScoreStore(options.db, options.threads, &error);
    if (!store) {
        std::fprintf(stderr, "inbox-empire-server: %s\n", error.c_str());
        return 1;
    }
    // Asked for now because the store moves into the service on the next line.
    const std::string backend = store->Describe();
    auto service = std::make_shared<ies::LeaderboardService>(options.service, std::move(store));
    // The service took its settings by value, so its own secret survives this wipe.
    options.service.secret.assign(options.service.secret.size(), '\0');

    ies::HttpsServer server;
    if (!server.Start(options, service, &error)) {
        std::fprintf(stderr, "inbox-empire-server: %s\n", error.c_str());
        return 1;
    }
    // IPv6 addresses go in brackets to keep their colons apart from the port's: "::1" prints as
    // "[::1]".
    const bool v6 = options.host.find(':') != std::string::npos;
    std::printf("listening on https://%s%s%s:%d/ (%s, %d threads)\n", v6 ? "[" : "", options.host.c_str(), v6 ? "]" : "", server.port(),
                backend.c_str(), options.threads);
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    ies::LogLine("stopping on signal " + std::to_string(sig));
    server.Stop();
    return 0;
}
