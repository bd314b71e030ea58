// Scripted HTTP for tests and headless runs: answers by URL prefix, records every request,
// and delivers on Poll like the real client (optionally only after some polls).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace ie {

class FakeHttp final : public IHttp {
public:
    using Handler = std::function<HttpResult(const std::string& url)>;

    // URLs starting with prefix get result; the longest matching prefix wins, and a later
    // rule with the same prefix replaces the earlier one. The answer arrives at the
    // (afterPolls + 1)-th Poll after the request, never inside Get.
    void Respond(const std::string& prefix, HttpResult result, int afterPolls = 0);
    void Respond(const std::string& prefix, Handler handler, int afterPolls = 0);
    // Shorthand for a 200 answer with body.
    void RespondOk(const std::string& prefix, const std::string& body, int afterPolls = 0);
    void ClearRules() { rules_.clear(); }

    // Unmatched URLs fail like an unreachable host.
    void Get(const std::string& url, std::function<void(const HttpResult&)> done) override;
    void Poll() override;
    int Pending() const override { return static_cast<int>(inFlight_.size()); }

    const std::vector<std::string>& Requests() const { return requests_; }
    std::string LastRequest() const { return requests_.empty() ? "" : requests_.back(); }

private:
    struct Rule {
        std::string prefix;
        Handler handler;
        int afterPolls = 0;
    };
    struct InFlight {
        std::string url;
        HttpResult result;
        int pollsLeft = 0;
        std::function<void(const HttpResult&)> done;
    };
    std::vector<Rule> rules_;
    std::vector<InFlight> inFlight_;
    std::vector<std::string> requests_;
};

} // namespace ie
