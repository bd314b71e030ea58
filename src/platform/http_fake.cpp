// Scripted HTTP answers.
#include "platform/http_fake.h"

#include <utility>

namespace ie {

// Settles each request's result inside Get, by the rules as they stand at that moment, then holds
// it in flight until Poll has counted down its delay. Each way of adding a rule ends in the
// overload that edits the rule list, so replacing or clearing rules leaves answers already in
// flight unchanged.
void FakeHttp::Respond(const std::string& prefix, Handler handler, int afterPolls) {
    for (auto& r : rules_) {
        if (r.prefix == prefix) {
            r.handler = std::move(handler);
            r.afterPolls = afterPolls;
            return;
        }
    }
    rules_.push_back({prefix, std::move(handler), afterPolls});
}

void FakeHttp::Respond(const std::string& prefix, HttpResult result, int afterPolls) {
    Respond(prefix, Handler([result](const std::string&) { return result; }), afterPolls);
}

void FakeHttp::RespondOk(const std::string& prefix, const std::string& body, int afterPolls) {
    HttpResult r;
    r.ok = true;
    r.status = 200;
    r.body = body;
    Respond(prefix, std::move(r), afterPolls);
}

void FakeHttp::Get(const std::string& url, std::function<void(const HttpResult&)> done) {
    requests_.push_back(url);
    const Rule* best = nullptr;
    for (const auto& r : rules_)
        if (url.compare(0, r.prefix.size(), r.prefix) == 0 && (!best || r.prefix.size() > best->prefix.size()))
            best = &r;
    InFlight f;
    f.url = url;
    f.done = std::move(done);
    if (best) {
        f.result = best->handler ? best->handler(url) : HttpResult{};
        f.pollsLeft = best->afterPolls < 0 ? 0 : best->afterPolls;
    } else {
        f.result.error = "Could not resolve host";
    }
    inFlight_.push_back(std::move(f));
}

void FakeHttp::Poll() {
    // Due requests leave the list before callbacks run, since a callback calling Get would grow
    // the vector being walked.
    std::vector<InFlight> due;
    for (size_t i = 0; i < inFlight_.size();) {
        // Tests the count before lowering it: with afterPolls 2 it sees 2, 1, then 0, so the third
        // Poll delivers.
        if (inFlight_[i].pollsLeft-- <= 0) {
            due.push_back(std::move(inFlight_[i]));
            inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Callbacks may issue new requests; those wait for a later Poll.
    for (auto& f : due)
        if (f.done) f.done(f.result);
}

} // namespace ie
