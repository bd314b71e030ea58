// libcurl worker thread behind IHttp.
#include "platform/http_curl.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace ie {

namespace {

// curl's global setup must run once per process, however many clients are created.
std::once_flag g_curlInit;

// Only s is folded to lower case, so prefix must already be lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size()) return false;
        char a = s[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != prefix[i]) return false;
    }
    return true;
}

void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
    // An empty search text would match at every position and the loop would never end.
    if (what.empty()) return;
    for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + with.size()))
        s.replace(pos, what.size(), with);
}

// Error texts go to logs; the query may carry a request hash or a name.
std::string Scrub(std::string error, const std::string& url) {
    const std::string bare = UrlWithoutQuery(url);
    if (bare.size() < url.size()) {
        // Goes from longest to shortest. For "/p?a=1#f" it cuts the whole URL to "/p", then
        // removes "?a=1#f", then a bare "a=1", since an error text may quote just a part.
        ReplaceAll(error, url, bare);
        ReplaceAll(error, url.substr(bare.size()), "");
        const size_t q = url.find('?');
        if (q != std::string::npos) {
            const size_t end = url.find('#', q);
            ReplaceAll(error, url.substr(q + 1, end == std::string::npos ? std::string::npos : end - q - 1), "");
        }
    }
    return error;
}

// Collects one response body; tooBig lets Fetch tell an exceeded limit from other write errors.
struct Sink {
    std::string body;
    size_t max = 0;
    bool tooBig = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never passes max: with max 10 and 8 bytes held, 2 more
    // fit and 3 stop the transfer.
    if (sink->body.size() + n > sink->max) {
        sink->tooBig = true;
        return 0; // makes curl stop with a write error
    }
    sink->body.append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes curl abort the transfer, which lets the destructor end a running
    // request early.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

} // namespace

std::string UrlWithoutQuery(const std::string& url) {
    const size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}

// State shared by the owner's thread and one worker. A request moves from jobs through Fetch to
// done, and its id leads Poll back to the callback, which the worker never touches.
struct CurlHttp::Impl {
    struct Job {
        uint64_t id;
        std::string url;
    };
    struct Done {
        uint64_t id;
        HttpResult result;
    };

    HttpOptions options;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;    ///< guarded by mutex
    std::deque<Done> done;   ///< guarded by mutex
    bool stop = false;       ///< guarded by mutex
    // Atomic because Progress reads it during a transfer, when the mutex is not held.
    std::atomic<bool> abort{false};

    // Main thread only.
    std::map<uint64_t, std::function<void(const HttpResult&)>> callbacks;
    uint64_t nextId = 1;

    void Run();
    HttpResult Fetch(CURL* h, const std::string& url, Sink& sink, char* errbuf);
};

void CurlHttp::Impl::Run() {
    CURL* h = curl_easy_init();
    char errbuf[CURL_ERROR_SIZE] = {};
    Sink sink;
    sink.max = options.maxBodyBytes;
    if (h) {
        // Set once: the handle keeps its connections and CA store between requests.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, options.caFile.c_str());
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.connectTimeoutSeconds));
        curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(options.timeoutSeconds));
        // Redirects are not followed, so a 3xx answer comes back as a result that is not ok.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        // Stops early when the server announces too large a size; Write enforces the limit when it
        // does not.
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
        // Without this curl would not call Progress, and abort would have no effect.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &abort);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            // The condition covers jobs queued before the wait began as well as spurious wakeups.
            wake.wait(lock, [&] { return stop || !jobs.empty(); });
            if (stop) break;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // The lock is released here, so Get and Poll never wait for the network.
        HttpResult r;
        if (h) {
            r = Fetch(h, job.url, sink, errbuf);
        } else {
            // Without a handle each job still gets a result, so its callback is not left waiting.
            r.error = "HTTP client could not start";
        }
        std::lock_guard lock(mutex);
        // A result that arrives after shutdown began is dropped.
        if (stop) break;
        done.push_back({job.id, std::move(r)});
    }
    if (h) curl_easy_cleanup(h);
}

HttpResult CurlHttp::Impl::Fetch(CURL* h, const std::string& url, Sink& sink, char* errbuf) {
    sink.body.clear();
    sink.tooBig = false;
    // Emptied so that a message from an earlier request cannot be reported; if curl writes none,
    // its general error text is used.
    errbuf[0] = '\0';
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    const CURLcode code = curl_easy_perform(h);
    HttpResult r;
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // This means the transfer completed, not that the server agreed: a 404 keeps its status and
    // body, but ok stays false and error is set.
    if (code == CURLE_OK) {
        r.status = static_cast<int>(status);
        r.ok = status >= 200 && status <= 299;
        r.body = std::move(sink.body);
        if (!r.ok) r.error = "HTTP status " + std::to_string(status);
    } else {
        // A failed transfer reports status 0 even if a status line had already arrived.
        r.status = 0;
        if (sink.tooBig || code == CURLE_FILESIZE_EXCEEDED)
            r.error = "response larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        else
            r.error = Scrub(errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(code)), url);
    }
    sink.body.clear();
    // Gives the memory back, so one large response does not hold its buffer while the worker is
    // idle.
    sink.body.shrink_to_fit();
    return r;
}

CurlHttp::CurlHttp(HttpOptions options) : impl_(std::make_unique<Impl>()) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->options = std::move(options);
    // A limit of 0 becomes 1 byte instead of meaning no limit.
    if (impl_->options.maxBodyBytes == 0) impl_->options.maxBodyBytes = 1;
    // Started last, because Run reads the options without a lock.
    impl_->worker = std::thread([this] { impl_->Run(); });
}

CurlHttp::~CurlHttp() {
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep.
        impl_->stop = true;
        impl_->jobs.clear();
    }
    impl_->abort = true;
    impl_->wake.notify_all();
    // The worker uses impl_, so it must end before the members are destroyed. Callbacks still
    // waiting are never called.
    if (impl_->worker.joinable()) impl_->worker.join();
}

// Call from the same thread as Poll, since callbacks and nextId have no lock. The callback never
// runs inside Get: even an unsupported scheme is reported through Poll.
void CurlHttp::Get(const std::string& url, std::function<void(const HttpResult&)> done) {
    const uint64_t id = impl_->nextId++;
    impl_->callbacks.emplace(id, std::move(done));
    std::lock_guard lock(impl_->mutex);
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        HttpResult r;
        r.error = "unsupported URL scheme";
        impl_->done.push_back({id, std::move(r)});
        return;
    }
    impl_->jobs.push_back({id, url});
    impl_->wake.notify_one();
}

void CurlHttp::Poll() {
    std::deque<Impl::Done> ready;
    {
        std::lock_guard lock(impl_->mutex);
        // Results are taken out under the lock and delivered without it, so a callback may call
        // Get without deadlock.
        ready.swap(impl_->done);
    }
    for (auto& d : ready) {
        auto it = impl_->callbacks.find(d.id);
        if (it == impl_->callbacks.end()) continue;
        auto cb = std::move(it->second);
        // Removed before the call, so each callback runs at most once and Pending no longer counts
        // it.
        impl_->callbacks.erase(it);
        if (cb) cb(d.result);
    }
}

// Includes requests that have finished but that Poll has not yet delivered.
int CurlHttp::Pending() const { return static_cast<int>(impl_->callbacks.size()); }

} // namespace ie
