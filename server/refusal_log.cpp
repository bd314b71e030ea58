// Rate-limited refusal lines and their periodic summary.
#include "refusal_log.h"

#include <algorithm>

namespace ies {

// Passes refusal lines to the sink while their status has tokens left and counts the rest in
// heldBack_. Tick and Flush turn those counts into one summary line and start a new period. The
// mutex guards budgets and counts, but Refusal calls the sink after releasing it, so the sink must
// cope with concurrent calls.
RefusalLog::RefusalLog(RefusalLogLimits limits, Sink sink) : limits_(limits), sink_(std::move(sink)) {}

void RefusalLog::Refusal(int status, const std::string& line, int64_t nowMs) {
    std::string summary;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (periodStartMs_ < 0) periodStartMs_ = nowMs;
        auto [it, fresh] = budgets_.try_emplace(status);
        Budget& b = it->second;
        if (fresh) {
            b.tokens = limits_.burst;
        } else if (nowMs > b.refilledMs) {
            // With 3 lines per second, 500 ms add 1.5 tokens, capped at burst.
            b.tokens = std::min(limits_.burst, b.tokens + static_cast<double>(nowMs - b.refilledMs) * limits_.linesPerSecond / 1000.0);
        }
        // Never moves back, so a late call with an older time can't earn the same interval twice.
        b.refilledMs = std::max(b.refilledMs, nowMs);
        if (b.tokens < 1) {
            ++heldBack_[status];
            return;
        }
        b.tokens -= 1;
    }
    sink_(line);
}

void RefusalLog::Tick(int64_t nowMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (periodStartMs_ < 0 || nowMs - periodStartMs_ < limits_.summaryEveryMs) return;
    WriteSummaryLocked(nowMs);
}

void RefusalLog::Flush(int64_t nowMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    WriteSummaryLocked(nowMs);
}

// The caller holds mutex_.
void RefusalLog::WriteSummaryLocked(int64_t nowMs) {
    if (!heldBack_.empty()) {
        int64_t total = 0;
        std::string byStatus;
        for (const auto& [status, count] : heldBack_) {
            total += count;
            byStatus += (byStatus.empty() ? "" : ", ") + std::to_string(status) + ": " + std::to_string(count);
        }
        // Rounds to the nearest second, at least 1: 10400 ms gives 10.
        const int64_t seconds = std::max<int64_t>(1, (nowMs - periodStartMs_ + 500) / 1000);
        sink_(std::to_string(total) + " more refusals in the last " + std::to_string(seconds) + " s not logged one by one (" + byStatus + ")");
        heldBack_.clear();
    }
    periodStartMs_ = nowMs;
}

} // namespace ies
