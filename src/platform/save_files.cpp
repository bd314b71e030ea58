// File names around a save: resolving, moving aside, backup rotation.
#include "platform/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

namespace ie {
namespace {

// Moves a save and its companion files as one set, between names beside the save.
// CompanionsAsFound::Take records which companions exist, and MoveAside later uses that record to
// tell them from files made since, taking the set to an unused stamped name. RotateBackups shifts
// the backups one generation older and puts a new copy first. When a step fails, the moves made
// before it are not undone.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Fixed-width fields from year down to second, so names sort by time. Two calls within one second
// give the same stamp; MoveAside then adds a number.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::optional<std::string> RealPath(const std::string& path) {
    char buf[PATH_MAX];
    if (!realpath(path.c_str(), buf)) return std::nullopt;
    return std::string(buf);
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
    // O_EXCL refuses a name that is already there, so kept bytes never replace another file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return ok;
}

} // namespace

bool PathExists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a dangling link still counts as a taken name.
    return lstat(path.c_str(), &st) == 0;
}

std::string ResolveSavePath(const std::string& path) {
    // realpath fails for a save that does not exist yet, so its directory is resolved instead and
    // the name put back. If /data links to /mnt, a new /data/a.db becomes /mnt/a.db. When the
    // directory is missing too, the path comes back as given.
    if (auto real = RealPath(path)) return *real;
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto realDir = RealPath(dir);
    if (!realDir) return path;
    // The root becomes an empty prefix, so the result is /a.db and not //a.db.
    return (*realDir == "/" ? "" : *realDir) + "/" + name;
}

bool MakeParentDirs(const std::string& path, std::string* why) {
    // The search starts at 1 to skip the slash of an absolute path. For a/b/c.db this makes a,
    // then a/b; the last part is taken as the file name and not created.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string dir = path.substr(0, slash);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            *why = "cannot create " + dir + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool RenameNoReplace(const std::string& from, const std::string& to, int* err) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two errors mean the flag or the call is not supported. Others, such as EEXIST, are
    // real refusals and go to the caller.
    if (errno != EINVAL && errno != ENOSYS) {
        *err = errno;
        return false;
    }
    // File systems without RENAME_NOREPLACE: link() refuses an existing target too.
    if (link(from.c_str(), to.c_str()) != 0) {
        *err = errno;
        return false;
    }
    // Until here both names refer to the same file, so its contents always have at least one name.
    unlink(from.c_str());
    return true;
}

// Call this before opening the save, since an open can create the -wal and rebuild the -shm. Only
// the presence of the -wal is recorded, but the -shm is kept byte for byte.
CompanionsAsFound CompanionsAsFound::Take(const std::string& savePath) {
    CompanionsAsFound found;
    found.taken = true;
    found.hadWal = PathExists(savePath + "-wal");
    std::ifstream in(savePath + "-shm", std::ios::binary);
    if (in) found.shm = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return found;
}

std::string MoveAside(const std::string& path, const char* tag, const CompanionsAsFound& found, std::string* why) {
    const std::string base = path + tag + "-" + UtcStamp();
    for (int n = 1; n < 1000; ++n) {
        std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        // A name is used only if it is free for the main file and every companion, so the whole
        // set ends up under one stem.
        bool taken = PathExists(target);
        for (const char* c : kCompanions) taken = taken || PathExists(target + c);
        if (taken) continue;
        int err = 0;
        const bool hasMain = PathExists(path);
        if (hasMain && !RenameNoReplace(path, target, &err)) {
            // Something took the name after the check above; the next number is tried.
            if (err == EEXIST) continue;
            *why = "cannot move " + path + ": " + std::strerror(err);
            return "";
        }
        // A log or journal left beside a new file would be replayed into it: they go too.
        std::string first = hasMain ? target : "";
        for (const char* c : kCompanions) {
            const std::string from = path + c, to = target + c;
            const bool wal = std::strcmp(c, "-wal") == 0, shm = std::strcmp(c, "-shm") == 0;
            // Without a record from Take, this test and the next are skipped and companions move
            // just as they are.
            if (found.taken && ((wal && !found.hadWal) || (shm && !found.shm))) {
                unlink(from.c_str()); // made by our own open: there was none
                continue;
            }
            if (found.taken && shm) {
                if (!WriteNewFile(to, *found.shm)) {
                    *why = "cannot keep " + from + ": " + std::strerror(errno);
                    return "";
                }
                unlink(from.c_str()); // rebuilt by our own open: the bytes kept are the found ones
                continue;
            }
            if (!PathExists(from)) continue;
            if (!RenameNoReplace(from, to, &err)) {
                *why = "cannot move " + from + ": " + std::strerror(err);
                return "";
            }
            // With no main file, the first companion moved stands as the result, so an empty
            // string still means that nothing was moved or a step failed.
            if (first.empty()) first = to;
        }
        if (first.empty()) *why = "nothing to move at " + path;
        return first;
    }
    *why = "no free name beside " + path;
    return "";
}

void RemoveWithCompanions(const std::string& path) {
    unlink(path.c_str());
    for (const char* c : kCompanions) unlink((path + c).c_str());
}

std::vector<std::string> BackupNames(const std::string& savePath) {
    std::vector<std::string> names{savePath + ".bak"};
    // Newest first: .bak, .bak.2, .bak.3 and so on. RotateBackups relies on this order.
    for (int i = 2; i <= kBackupGenerations; ++i) names.push_back(savePath + ".bak." + std::to_string(i));
    return names;
}

// The list must hold at least one name. The shift stops at the first gap, so backups older than
// the gap stay put; with no gap, the oldest is overwritten.
bool RotateBackups(const std::vector<std::string>& generations, const std::string& newCopy, std::string* why) {
    size_t free = 0;
    while (free + 1 < generations.size() && PathExists(generations[free])) ++free;
    // Goes from the oldest down, so each target has been vacated first. With .bak and .bak.2
    // present and .bak.3 free, free is 2: .bak.2 moves to .bak.3, then .bak to .bak.2.
    for (size_t i = free; i > 0; --i) {
        // A stray log beside a backup name would be replayed into the file moved there.
        for (const char* c : kCompanions) unlink((generations[i] + c).c_str());
        if (std::rename(generations[i - 1].c_str(), generations[i].c_str()) != 0) {
            *why = "cannot move " + generations[i - 1] + ": " + std::strerror(errno);
            return false;
        }
    }
    for (const char* c : kCompanions) unlink((generations[0] + c).c_str());
    if (std::rename(newCopy.c_str(), generations[0].c_str()) != 0) {
        *why = "cannot rename " + newCopy + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace ie
