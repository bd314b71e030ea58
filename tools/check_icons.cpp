// Loads every extracted icon through SDL2_image, the loader the game uses, and
// fails the build when one does not rasterise to a visible picture.
//
//   ie_check_icons ICON_DIR ICON_LIST STAMP [SHEET.png]
//
// With SHEET.png it also writes a contact sheet of all icons for a look by eye.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gives each name once, in the order it first appears, so a repeated entry is neither checked nor
// drawn twice. Several names may share a line. A file that cannot be opened yields an empty list,
// which main reports as an error.
std::vector<std::string> ReadList(const std::string& file) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name;
        while (words >> name) {
            if (seen.insert(name).second) names.push_back(name);
        }
    }
    return names;
}

// Share of pixels that are not fully transparent.
double Coverage(SDL_Surface* s) {
    // Converting to one known format lets the loop read alpha as the top byte of each pixel,
    // whatever format the loader chose. A failed conversion counts as zero coverage and so fails
    // the icon.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return 0.0;
    long visible = 0;
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch in bytes, because a surface may pad its rows beyond w pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // Alpha must be at least 17 of 255, so a faint haze does not count as visible.
            if ((row[x] >> 24) > 16) ++visible;
        }
    }
    const double area = static_cast<double>(argb->w) * argb->h;
    SDL_FreeSurface(argb);
    return area > 0 ? static_cast<double>(visible) / area : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ICON_DIR ICON_LIST STAMP [SHEET.png]\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<std::string> names = ReadList(argv[2]);
    if (names.empty()) {
        std::fprintf(stderr, "check_icons: %s lists no icons\n", argv[2]);
        return 1;
    }
    if (IMG_Init(0) < 0) {
        std::fprintf(stderr, "check_icons: %s\n", IMG_GetError());
        return 1;
    }
    constexpr int kCell = 64;
    constexpr int kColumns = 24;
    SDL_Surface* sheet = nullptr;
    if (argc > 4) {
        // Rounds up to whole rows: 24 names need 1 row, 25 names need (25 + 23) / 24 = 2.
        const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
        sheet =
            SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCell, rows * kCell, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 236, 240, 246));
    }
    int failures = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string path = dir + "/" + names[i] + ".svg";
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, kCell - 8, kCell - 8) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (icon == nullptr) {
            std::fprintf(stderr, "check_icons: %s: cannot load: %s\n", path.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        const double cover = Coverage(icon);
        // A square icon fills 56 by 56 = 3136 pixels, so 94 visible pixels fail and 95 pass.
        if (cover < 0.03) {
            std::fprintf(stderr, "check_icons: %s: renders almost empty (%.1f%% visible)\n", path.c_str(),
                         cover * 100);
            ++failures;
        }
        if (sheet != nullptr) {
            // The 4 pixel offset centres a 56 pixel icon in its 64 pixel cell. Icon 24 starts the
            // second row at (4, 68).
            SDL_Rect at{static_cast<int>(i % kColumns) * kCell + 4,
                        static_cast<int>(i / kColumns) * kCell + 4, kCell - 8, kCell - 8};
            SDL_BlitSurface(icon, nullptr, sheet, &at);
        }
        SDL_FreeSurface(icon);
    }
    if (sheet != nullptr) {
        if (IMG_SavePNG(sheet, argv[4]) != 0) std::fprintf(stderr, "check_icons: %s\n", IMG_GetError());
        SDL_FreeSurface(sheet);
    }
    IMG_Quit();
    if (failures > 0) {
        std::fprintf(stderr, "check_icons: %d of %zu icons failed\n", failures, names.size());
        return 1;
    }
    // The stamp is written after every icon has passed, so a failed run leaves it untouched.
    std::ofstream(argv[3]) << names.size() << " icons load\n";
    return 0;
}
