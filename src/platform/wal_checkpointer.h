// Copies a save's write-ahead log back into the database on a thread with its own
// connection, so a frame's commit never waits for a checkpoint.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace ie {

class WalCheckpointer {
public:
    // Null with *error set when the second connection cannot be opened.
    static std::unique_ptr<WalCheckpointer> Start(const std::string& path, std::string* error);
    ~WalCheckpointer(); ///< lets a running checkpoint finish, then stops
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    void Request();  ///< a checkpoint soon; returns at once
    void WaitIdle(); ///< until no checkpoint is asked for or running

private:
    WalCheckpointer() = default;
    void Run();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool requested_ = false, running_ = false, stopping_ = false;
    std::thread thread_;
};

} // namespace ie
