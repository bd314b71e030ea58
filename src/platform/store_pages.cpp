// Opening store pages with the desktop's opener.
#include "platform/store_pages.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

// Maps a page name to one of two configured https addresses, then either starts xdg-open on it or
// just records it. Both Open methods go through StorePageUrl first and update last_ and lastUrl_
// only on success, so a refused request leaves the earlier record standing.
extern char** environ;

namespace ie {

std::string StorePageUrl(const StorePageUrls& urls, const std::string& page) {
    const std::string* url = page == "game" ? &urls.game : page == "other" ? &urls.other : nullptr;
    if (!url || url->rfind("https://", 0) != 0 || url->size() <= 8) return "";
    for (unsigned char c : *url)
        if (c <= 0x20 || c == 0x7f) return "";
    return *url;
}

bool DesktopStorePages::Open(const std::string& page) {
    const std::string url = StorePageUrl(urls_, page);
    if (url.empty()) return false;

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // argv needs writable char pointers, hence the local copies; they must live until the spawn
    // call returns.
    std::string prog = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself. Zero means only that the opener started, not
    // that a page appeared.
    if (rc != 0) {
        std::fprintf(stderr, "store: cannot start xdg-open: %s\n", std::strerror(rc));
        return false;
    }
    // Reap the opener whenever it finishes; the game does not wait for the browser.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    last_ = page;
    lastUrl_ = url;
    return true;
}

bool RecordingStorePages::Open(const std::string& page) {
    const std::string url = StorePageUrl(urls_, page);
    if (url.empty()) return false;
    last_ = page;
    lastUrl_ = url;
    ++count_;
    return true;
}

} // namespace ie
