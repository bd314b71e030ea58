// Small fakes for engine tests: a recording log, a store that logs commits, an HTTP
// service whose answers the test releases by hand, and a behaviour that logs its hooks.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace ie::test {

// The log and the classes around it let a test check the order of engine events as plain text.
// LoggingPrefs and Logger can write to the same EventLog, so a commit and the hooks around it
// appear in one sequence. They hold it by raw pointer, so the log must outlive them. ManualHttp
// stands apart and keeps answers back until Poll.
struct EventLog {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    std::string Join() const {
        std::string out;
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
    void Clear() { lines.clear(); }
    // Position of the first line equal to s, or -1.
    int IndexOf(const std::string& s) const {
        // A missing line gives -1, which is less than any real position, so a test that compares
        // two positions should also check that both lines exist.
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
};

// Remembers ints only. Float and string writes are dropped, their getters return the default, and
// HasKey stays false for such keys.
class LoggingPrefs : public IPrefsStore {
public:
    explicit LoggingPrefs(EventLog* log) : log_(log) {}
    int GetInt(const std::string& k, int d) const override { auto it = ints_.find(k); return it == ints_.end() ? d : it->second; }
    float GetFloat(const std::string&, float d) const override { return d; }
    std::string GetString(const std::string&, const std::string& d) const override { return d; }
    void SetInt(const std::string& k, int v) override { ints_[k] = v; }
    void SetFloat(const std::string&, float) override {}
    void SetString(const std::string&, const std::string&) override {}
    bool HasKey(const std::string& k) const override { return ints_.count(k) != 0; }
    void DeleteKey(const std::string& k) override { ints_.erase(k); }
    void DeleteAll() override { ints_.clear(); }
    PrefsCheckedRead GetChecked(const std::string&) const override { return {}; }
    // Takes the value only when the variant holds an int. Any other kind is ignored and leaves an
    // earlier int under that key in place.
    void SetChecked(const std::string& k, PrefsValueRef v, std::string_view, int) override {
        if (const int* i = std::get_if<int>(&v)) ints_[k] = *i;
    }
    // The log may be null here, in which case commits are still counted.
    bool Commit() override { if (log_) log_->Add("commit"); ++commits; return true; }
    void DropUncommitted() override {}
    int commits = 0;

private:
    EventLog* log_;
    std::map<std::string, int> ints_;
};

// A request goes through three steps: Get records it, Answer queues its result, and Poll runs the
// callback.
class ManualHttp : public IHttp {
public:
    struct Request {
        std::string url;
        std::function<void(const HttpResult&)> done;
    };
    void Get(const std::string& url, std::function<void(const HttpResult&)> done) override {
        requests.push_back({url, std::move(done)});
    }
    void Poll() override {
        ++polls;
        // The queue is moved out before the callbacks run, so an answer queued by a callback waits
        // for the next Poll and does not disturb this loop.
        auto ready = std::move(answers);
        answers.clear();
        for (auto& f : ready) f();
    }
    int Pending() const override { return static_cast<int>(requests.size()); }
    // Queues the answer to request i for the next Poll, as a worker thread would.
    void Answer(size_t i, HttpResult r) {
        // An index with no request throws from at(). The callback is copied, so the request stays
        // in its place and later indexes do not shift.
        auto done = requests.at(i).done;
        answers.push_back([done, r] { done(r); });
    }
    std::vector<Request> requests;
    std::vector<std::function<void()>> answers;
    int polls = 0;
};

// Logs every hook as "<name>.<Hook>" to a shared log.
class Logger : public Behaviour {
public:
    Logger(EventLog* log, std::string name) : log_(log), name_(std::move(name)) {}
    // The line is logged before the callback runs, so whatever the callback logs comes after the
    // hook's own line. The log must not be null here, unlike in LoggingPrefs.
    void Awake() override { log_->Add(name_ + ".Awake"); if (onAwake) onAwake(); }
    void OnEnable() override { log_->Add(name_ + ".OnEnable"); }
    void Start() override { log_->Add(name_ + ".Start"); if (onStart) onStart(); }
    void Update(float) override { log_->Add(name_ + ".Update"); ++updates; if (onUpdate) onUpdate(); }
    void OnDisable() override { log_->Add(name_ + ".OnDisable"); }
    void OnDestroy() override { log_->Add(name_ + ".OnDestroy"); if (onDestroy) onDestroy(); }
    std::function<void()> onAwake, onStart, onUpdate, onDestroy;
    int updates = 0;
    EventLog* log() const { return log_; }
    const std::string& name() const { return name_; }

private:
    EventLog* log_;
    std::string name_;
};

} // namespace ie::test
