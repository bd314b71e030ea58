// The checkpoint thread. A passive checkpoint takes no lock a writer needs, so the game's
// commits go on while it copies; the log starts over at the first commit after it caught up.
#include "platform/wal_checkpointer.h"

#include <sqlite3.h>

#include <cstdio>

namespace ie {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::string& path, std::string* error) {
    std::unique_ptr<WalCheckpointer> c(new WalCheckpointer());
    int rc = sqlite3_open_v2(path.c_str(), &c->db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(c->db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (error) *error = std::string("checkpoint connection: ") + (c->db_ ? sqlite3_errmsg(c->db_) : sqlite3_errstr(rc));
        return nullptr; // the destructor closes the connection; no thread runs yet
    }
    c->thread_ = std::thread([p = c.get()] { p->Run(); });
    return c;
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    if (db_) sqlite3_close_v2(db_);
}

void WalCheckpointer::Request() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (requested_) return;
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !requested_ && !running_; });
}

void WalCheckpointer::Run() {
    bool warned = false;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) break;
        requested_ = false;
        running_ = true;
        lock.unlock();
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && !warned) {
            warned = true; // the log keeps growing until the store's own bound checkpoints it
            std::fprintf(stderr, "save: background checkpoint failed (%s)\n", sqlite3_errmsg(db_));
        }
        lock.lock();
        running_ = false;
        if (!requested_) idle_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
}

} // namespace ie
