// Awaiters that need the engine's services.
#include "platform/routine.h"

#include "platform/engine.h"

namespace ie {

void HttpGet::await_suspend(Routine::Handle h) {
    handle = h;
    auto& p = h.promise();
    p.waitingHttp = true;
    p.httpDone = false;
    p.httpResult = HttpResult{};
    // A fresh token per request: a late answer to a stopped routine, or to an earlier
    // request, finds its token gone and touches nothing.
    p.httpToken = std::make_shared<char>(0);
    std::weak_ptr<char> token = p.httpToken;
    IHttp* http = services().http;
    if (!http) {
        p.httpResult.error = "no HTTP service";
        p.httpDone = true;
        return;
    }
    http->Get(url, [token, h](const HttpResult& r) {
        if (token.expired()) return;
        auto& q = h.promise();
        q.httpResult = r;
        q.httpDone = true;
    });
}

} // namespace ie
