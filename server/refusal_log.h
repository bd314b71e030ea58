// Refusal lines for the log without letting a flood fill the disk: each status has its own
// small budget of lines (a token bucket), so a storm of 429s cannot hide a rare 403; what
// goes over the budget is counted and written as one summary line per period.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace ies {

struct RefusalLogLimits {
    double linesPerSecond = 3; ///< per status
    double burst = 10;         ///< per status
    int64_t summaryEveryMs = 10000;
};

class RefusalLog {
public:
    using Sink = std::function<void(const std::string& line)>;
    RefusalLog(RefusalLogLimits limits, Sink sink);

    // Writes the line, or counts it when its status has used up its budget.
    void Refusal(int status, const std::string& line, int64_t nowMs);
    // Writes the summary once a period has passed since the last one and lines were held back.
    void Tick(int64_t nowMs);
    // Writes the summary of what was held back, if anything (at shutdown).
    void Flush(int64_t nowMs);

private:
    struct Budget {
        double tokens = 0;
        int64_t refilledMs = 0;
    };
    void WriteSummaryLocked(int64_t nowMs);

    RefusalLogLimits limits_;
    Sink sink_;
    std::mutex mutex_;
    std::map<int, Budget> budgets_;   ///< by status: a handful of keys
    std::map<int, int64_t> heldBack_; ///< by status, since the last summary
    int64_t periodStartMs_ = -1;
};

} // namespace ies
