// Font lookup.
#include "app/fonts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace ie::app {

namespace {

bool Exists(const std::string& p) {
    // The error_code overload turns a failed lookup into false instead of an exception.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// The first file in dir whose name ends in one of the suffixes.
std::string FindIn(const std::string& dir, std::initializer_list<const char*> names) {
    // Names are joined to dir whole and tried in list order, so an earlier name wins.
    for (const char* n : names) {
        std::string p = dir + "/" + n;
        if (Exists(p)) return p;
    }
    return {};
}

} // namespace

FontSet::FontSet(const std::string& fontDir) {
    const std::string noto = "/usr/share/fonts/truetype/noto";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu";
    regularPath_ = FindIn(fontDir, {"regular.ttf", "NotoSans-Regular.ttf", "DejaVuSans.ttf"});
    boldPath_ = FindIn(fontDir, {"bold.ttf", "NotoSans-Bold.ttf", "DejaVuSans-Bold.ttf"});
    if (regularPath_.empty()) regularPath_ = FindIn(noto, {"NotoSans-Regular.ttf"});
    if (regularPath_.empty()) regularPath_ = FindIn(dejavu, {"DejaVuSans.ttf"});
    if (boldPath_.empty()) boldPath_ = FindIn(noto, {"NotoSans-Bold.ttf"});
    if (boldPath_.empty()) boldPath_ = FindIn(dejavu, {"DejaVuSans-Bold.ttf"});
    // Reached with an empty path only after the bold lookups failed; bold text then uses the
    // regular face. The reverse does not happen: with only a bold file, ok() is false.
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty()) std::fprintf(stderr, "inbox-empire: no font found in %s or the system fonts\n", fontDir.c_str());
}

TTF_Font* FontSet::Get(bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    // The low bit holds the weight: size 20 is 40 in regular and 41 in bold. The clamp comes
    // first, so sizes 2 and 4 share a key.
    int key = pixelSize * 2 + (bold ? 1 : 0);
    if (FontPtr* f = fonts_.Find(key)) return f->get();
    const std::string& path = bold ? boldPath_ : regularPath_;
    if (path.empty()) return nullptr;
    // A failed open is not cached, so the next call tries again. The cache owns an opened font;
    // callers only borrow the pointer.
    FontPtr f(TTF_OpenFont(path.c_str(), pixelSize));
    if (!f) return nullptr;
    return fonts_.Insert(key, std::move(f), 1)->get();
}

} // namespace ie::app
