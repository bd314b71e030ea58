// The store pages of this game ("game") and of the maker's other game ("other"). Only the
// two fixed https:// addresses from the settings are ever opened.
#pragma once

#include <string>
#include <utility>

#include "platform/services.h"

namespace ie {

struct StorePageUrls {
    std::string game;  ///< settings "store.gamePage"
    std::string other; ///< settings "store.otherGamePage"
};

// The address for a page name, or "" when the name is unknown or its address is not a
// plain https:// URL (no spaces or control characters).
std::string StorePageUrl(const StorePageUrls& urls, const std::string& page);

// Hands the address to xdg-open as its own argument, without a shell, and does not wait.
class DesktopStorePages final : public IStorePages {
public:
    explicit DesktopStorePages(StorePageUrls urls) : urls_(std::move(urls)) {}
    bool Open(const std::string& page) override; ///< false: unknown page, bad URL, no opener
    std::string LastOpened() const override { return last_; } ///< page name ("game")
    std::string LastUrl() const { return lastUrl_; }

private:
    StorePageUrls urls_;
    std::string last_, lastUrl_;
};

// Headless and tests: remembers what would have been opened.
class RecordingStorePages final : public IStorePages {
public:
    explicit RecordingStorePages(StorePageUrls urls = {"https://example.com/game", "https://example.com/other"})
        : urls_(std::move(urls)) {}
    bool Open(const std::string& page) override;
    std::string LastOpened() const override { return last_; } ///< page name ("game")
    std::string LastUrl() const { return lastUrl_; }
    int OpenCount() const { return count_; }

private:
    StorePageUrls urls_;
    std::string last_, lastUrl_;
    int count_ = 0;
};

} // namespace ie
