// The toasts the game can raise, by the number each has always had: the numbers are kept
// in saves and scripts (infoManager.infoNum), so a value never changes meaning.
#pragma once

namespace kit {

enum class Notice : int {
    JobPaid = 1,             ///< "You Earn $..." after a job's bar is full
    MailArrived = 2,         ///< a mail came in
    LotteryWon = 5,          ///< a spam mail paid out
    SpamLoss = 6,            ///< a spam mail cost money
    NeedMoney = 7,           ///< a purchase lacks money or BTC
    LevelUp = 9,             ///< a level was reached
    TrojanDeleted = 10,      ///< an attack was defended or stopped
    GameCreated = 14,        ///< an app was finished
    EducationCompleted = 15, ///< a course was finished
    Hacked = 16,             ///< an attack was lost
    LlamaGift = 17,          ///< the llama gift was collected
    BitcoinCollected = 18,   ///< mined BTC collected
    ActiveJobFirst = 19,     ///< a course refused while another activity runs
    CashCollected = 20,      ///< an investment collected by hand
    SpamNoEffect = 21,       ///< a spam mail with no effect
    InvestPayout = 23,       ///< the automatic investment payout
};

constexpr int NoticeNumber(Notice n) { return static_cast<int>(n); }

} // namespace kit
