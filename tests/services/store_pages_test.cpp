// Store pages: only the two fixed https addresses, handed to the opener without a shell.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/store_pages.h"
#include "services/temp_dir.h"

namespace ie {
namespace {

// Follows a page name to an address and on to the opener: StorePageUrl chooses and checks the
// address, RecordingStorePages notes what would be opened, and DesktopStorePages starts xdg-open.
// An empty address means refusal. The desktop test puts a script of that name on PATH and reads
// back the arguments it received, so no browser is started.
TEST(StorePages, OnlyKnownPagesWithPlainHttpsAddresses) {
    const StorePageUrls good{"https://example.com/game", "https://example.com/other?id=1"};
    EXPECT_EQ(StorePageUrl(good, "game"), "https://example.com/game");
    EXPECT_EQ(StorePageUrl(good, "other"), "https://example.com/other?id=1");
    EXPECT_EQ(StorePageUrl(good, "Game"), "");
    EXPECT_EQ(StorePageUrl(good, "https://example.com/game"), "");
    EXPECT_EQ(StorePageUrl(good, ""), "");
    const char* bad[] = {"http://example.com/game", "file:///etc/passwd", "https://", "",
                         "https://example.com/a b", "https://example.com/\n--help", " https://example.com",
                         "javascript:alert(1)", "HTTPS://example.com"};
    // The same address fills both pages; asking for a known name leaves the address as the sole
    // reason for refusal.
    for (const char* url : bad) EXPECT_EQ(StorePageUrl({url, url}, "game"), "") << url;
}

TEST(StorePages, RecordingRemembersThePageName) {
    RecordingStorePages pages({"https://example.com/game", "http://insecure.example.com"});
    EXPECT_TRUE(pages.Open("game"));
    EXPECT_FALSE(pages.Open("other")); // its address is not https
    EXPECT_FALSE(pages.Open("elsewhere"));
    EXPECT_EQ(pages.LastOpened(), "game");
    EXPECT_EQ(pages.LastUrl(), "https://example.com/game");
    // Refused pages neither count nor replace the last one opened.
    EXPECT_EQ(pages.OpenCount(), 1);
}

// A stand-in xdg-open first on PATH writes the arguments it got, one a line.
TEST(StorePages, DesktopPassesTheUrlAsOneArgumentWithoutAShell) {
    test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string out = dir / "args.txt";
    const std::string marker = dir / "pwned";
    {
        // The enclosing block closes the stream, so the script is completely written before it is
        // run.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out << "'; done\n";
    }
    ASSERT_EQ(chmod((dir / "xdg-open").c_str(), 0755), 0);
    const char* oldPath = std::getenv("PATH");
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir.path() + ":" + saved).c_str(), 1);

    // Shell syntax in the address must arrive as plain text.
    const std::string tricky = "https://example.com/$(touch${IFS}" + marker + ")&x=`id`;y|z";
    DesktopStorePages pages({tricky, "https://example.com/other"});
    const bool opened = pages.Open("game");
    const bool unknown = pages.Open("nope");
    // PATH is put back before the assertions, since a failed ASSERT leaves the test at once.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(unknown);
    EXPECT_EQ(pages.LastOpened(), "game");

    std::string text;
    // The script may still be running when Open returns, so its output is awaited for up to 200 *
    // 10 ms, about two seconds.
    for (int i = 0; i < 200 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    // One line means one argument; a split address would give several.
    EXPECT_EQ(text, tricky + "\n");
    struct stat st{};
    EXPECT_NE(stat(marker.c_str(), &st), 0) << "the address went through a shell";
}

} // namespace
} // namespace ie
