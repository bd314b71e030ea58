// The platform store on disk: SQLite in WAL mode. Every value is in memory for reads; the
// writes of a frame are kept as pending and written by Commit() in one transaction, so a
// crash leaves the save exactly as it was at the end of some frame.
//
// The writes go to the disk on a writer thread: a frame hands its changes over and goes on
// (CommitFrame), so no frame waits for the disk, and the writer finds them within a few
// milliseconds; Commit() writes at once and returns when it is done. Each hand-over is one transaction, in order, so a crash still leaves the save as it
// was at the end of some frame. A failed write keeps its changes for the next try, under
// whatever came later.
//
// Commits never checkpoint: a thread with its own connection copies the log back into the
// database once it passes kCheckpointPages, and a commit that finds the log past
// kWalLimitPages (the thread fell behind) waits for it and checkpoints there, so the log
// stays bounded.
//
// Open() also takes the one-game-per-save lock, moves a damaged database aside as it was
// found (never overwriting, changing or deleting it) and falls back to the newest good
// backup generation (PATH.bak, .bak.2, .bak.3; see save_files.h), which is refreshed from
// the checked database once per run at open.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/memory_store.h"
#include "platform/save_lock.h"
#include "platform/save_rows.h"
#include "platform/services.h"
#include "platform/wal_checkpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ie {

// What Open() had to do. message is empty when the save opened normally.
struct OpenReport {
    bool recovered = false;  ///< the save was damaged; it was moved aside
    bool fromBackup = false; ///< the game continues from a backup (else it starts fresh)
    std::string restoredFrom; ///< which backup generation
    std::string movedTo;     ///< where the damaged file is now
    std::string message;     ///< for the player, in plain words
    std::string detail;      ///< for the log: what SQLite said was wrong
    int skippedRows = 0;     ///< rows with a type or value the store cannot hold (left on disk)
};

class SqliteStore final : public IPrefsStore {
public:
    // Null when the save cannot be used; *error is then a message for the player (another
    // game holds the save, the folder is not writable...). A damaged save, or one from a
    // newer version, is not such a case: it is kept aside and the game goes on.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, OpenReport* report, std::string* error);
    ~SqliteStore() override; ///< what was handed over is written; changes not handed over are dropped, as in a crash

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    PrefsCheckedRead GetChecked(const std::string& key) const override;
    void SetChecked(const std::string& key, PrefsValueRef value, std::string_view digest, int keyIndex) override;
    // One transaction with the last write of each key since the last commit. On failure
    // (disk full, a read-only file) nothing is lost from memory, LastCommitFailure names the
    // cause and the next commit tries again (a read-only save is reopened once writable).
    bool Commit() override;
    bool CommitFrame() override;
    void WaitForWrites(); ///< hands over what the frames left and waits until it has been tried
    SaveFailure LastCommitFailure() const override { return failure_; }
    void DropUncommitted() override;
    std::string FilePath() const override { return path_; }
    bool WriteCopy(const std::string& file, std::string* why) override;
    bool PeekCopy(const std::string& file, const std::vector<std::string>& keys, std::vector<std::string>* values,
                  std::string* why) const override;
    bool ReplaceWithCopy(const std::string& file, std::string* why) override;

    const std::string& path() const { return path_; } ///< links resolved
    const PrefsTable& table() const { return table_; }
    bool backupWritten() const { return backupWritten_; } ///< a new backup generation was made at open

    static constexpr int kSchemaVersion = save_rows::kVersion;
    static constexpr int kCheckpointPages = 1000; ///< log pages that wake the checkpoint thread
    static constexpr int kWalLimitPages = 4000;   ///< log pages at which a commit checkpoints itself

private:
    SqliteStore() = default;
    bool Prepare(std::string* error);
    void TakeBackup();
    void StartCheckpoints();
    void CheckpointIfDue();
    SaveFailure NoteCommitFailure();
    void ReconnectIfReadOnly();
    void FinalizeStatements();

    // Changes handed to the writer, written in order so the last of a key wins: a wipe first
    // when cleared, then the entries (an empty one is a deletion).
    struct Handed {
        bool cleared = false;
        std::vector<std::pair<std::string, PrefsEntry>> rows;
        bool Empty() const { return !cleared && rows.empty(); }
    };
    void HandOverLocked();               ///< the table's changes into handed_; the table is committed
    template <class Rows> bool WriteRows(bool cleared, bool any, const Rows& forEachRow); ///< one transaction
    bool Write(const Handed& changes);
    bool WriteHandedNow();               ///< takes handed_, writes it, keeps it when that failed
    void RunWriter();
    void StopWriter();

    std::string path_;
    std::unique_ptr<SaveLock> lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    save_rows::Writer writer_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    int walPages_ = 0; ///< pages in the log after the last commit
    PrefsTable table_;
    bool backupWritten_ = false;
    std::atomic<SaveFailure> failure_{SaveFailure::None};
    bool oldLayout_ = false; ///< a read-only save of the older layout, moved once writable
    unsigned readOnlyTries_ = 0;

    std::mutex writeMutex_;
    std::condition_variable writeWake_, writeDone_;
    Handed handed_;
    std::vector<std::pair<std::string, PrefsEntry>> spare_; ///< the last written rows' buffer, emptied
    uint64_t asked_ = 0, answered_ = 0; ///< writes asked for and made
    bool lastWriteOk_ = true;
    bool writing_ = false; ///< a write is under way (the writer's or the game's own)
    bool stopWriter_ = false;
    bool asleep_ = false; ///< the writer waits to be woken, not looking by itself
    std::thread writerThread_; ///< not running: writes happen on the caller's thread
};

} // namespace ie
