// Network reachability: is there an interface the game's requests could leave through?
#pragma once

#include <chrono>
#include <string>

#include "platform/services.h"

namespace ie {

// Reachable when some interface is up and running with an IPv4 or IPv6 address and is not
// the loopback one; with allowLoopback (the configured hosts are on this machine) the
// loopback interface counts too. The answer is cached for a second: games ask every frame.
class SystemNetwork final : public INetwork {
public:
    explicit SystemNetwork(bool allowLoopback) : allowLoopback_(allowLoopback) {}
    bool Reachable() const override;

private:
    bool allowLoopback_;
    mutable bool cached_ = false;
    mutable bool haveCache_ = false;
    mutable std::chrono::steady_clock::time_point checkedAt_{};
};

class FakeNetwork final : public INetwork {
public:
    explicit FakeNetwork(bool reachable = true) : reachable_(reachable) {}
    bool Reachable() const override { return reachable_; }
    void Set(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};

// "127.0.0.1:8443", "localhost", "[::1]:443", "https://localhost/x" are loopback hosts.
bool IsLoopbackHost(const std::string& hostOrUrl);

} // namespace ie
