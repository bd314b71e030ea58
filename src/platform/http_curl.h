// HTTP GET through libcurl on one worker thread with one reused handle (a fresh handle per
// request would re-read the CA file, about 7 ms over TLS). Results wait in a queue and their
// callbacks run on the main thread in Poll.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/services.h"

namespace ie {

struct HttpOptions {
    std::string caFile;                     ///< PEM bundle to trust; "" = the system's
    int connectTimeoutSeconds = 5;
    int timeoutSeconds = 10;                ///< whole request
    size_t maxBodyBytes = 1024 * 1024;      ///< larger answers are refused
};

class CurlHttp final : public IHttp {
public:
    explicit CurlHttp(HttpOptions options = {});
    // Cancels what is queued, aborts the transfer in flight and joins the worker; no
    // callback fires after (or during) destruction.
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    // Only http:// and https:// URLs; others complete with an error at the next Poll.
    // TLS peers are always verified; redirects are not followed.
    void Get(const std::string& url, std::function<void(const HttpResult&)> done) override;
    void Poll() override;
    int Pending() const override; ///< requests whose callback has not run yet

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The URL without its query and fragment ("https://h/p?x=1" -> "https://h/p"): safe to log.
std::string UrlWithoutQuery(const std::string& url);

} // namespace ie
