/*
 * Runs a group's lock off a stored start time, so time spent away from the screen counts as well.
 * Start restores or sets that time, Update refreshes the countdown and the price and opens the
 * lock once the time is up, and FinnishButton opens it early for BTC. Both ways end in Open, whose
 * stored flag makes a later Start hide the node at once.
 */
#include "freelancers/LockedAreaFreelancer.h"

#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "freelancers/freelancer_keys.h"
#include "freelancers/freelancer_rules.h"
#include "platform/datetime.h"

namespace key = freelancers::key;

void LockedAreaFreelancer::Start() {
    if (key::LockOpen(LockedNumber).Get() == 1) {
        node()->SetActive(false);
        return;
    }
    const std::string stamp = key::LockStart(LockedNumber).Get();
    const auto parsed = stamp.empty() ? std::nullopt : ie::ParseDateTime(stamp);
    if (parsed)
        _timesette = *parsed;
    else
        TimerSet(); // never started, or a stamp that no longer reads: the two hours start now
    hours2 = _timesette;
    hours2.unixSeconds += static_cast<int64_t>(freelancers::kLockSeconds);
    if (_timeslider) _timeslider->maxValue = freelancers::kLockSeconds;
    Measure();
}

void LockedAreaFreelancer::TimerSet() {
    _timesette = ie::services().clock->NowLocal();
    key::LockStart(LockedNumber).Set(ie::FormatIsoLocal(_timesette));
}

void LockedAreaFreelancer::Measure() {
    const int64_t now = ie::services().clock->NowLocal().unixSeconds;
    // Half an hour in, _kalan is 1800 and remaining_ 5400; at factor 1 the price is about 5400 * 6
    // / 3.6 = 9000 BTC.
    _kalan = static_cast<double>(now - _timesette.unixSeconds);
    remaining_ = static_cast<double>(hours2.unixSeconds - now);
    HesapBtc = freelancers::LockBtcPrice(remaining_, KatDeger);
}

void LockedAreaFreelancer::Open() {
    key::LockOpen(LockedNumber).Set(1);
    node()->SetActive(false);
}

void LockedAreaFreelancer::Update(float) {
    Measure();
    if (_timer) _timer->text = freelancers::Countdown(remaining_);
    if (_kalan > freelancers::kLockSeconds) {
        Open();
        return;
    }
    if (_timeslider) _timeslider->SetValue(static_cast<float>(_kalan));
    if (_btcodeLang) _btcodeLang->text = std::to_string(static_cast<int64_t>(HesapBtc)) + " BTC";
}

void LockedAreaFreelancer::FinnishButton() {
    // Before Start has run, the start time isn't restored yet and Measure would give a meaningless
    // price.
    if (!started()) return;
    Measure(); // the price of this moment, not of the last frame
    if (HesapBtc > GameManager::_Crystal) return;
    wallet::SpendBtc(static_cast<int>(HesapBtc));
    Open();
}
