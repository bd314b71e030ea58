// Small pieces the benchmarks share.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/EncryptedPlayerPrefs.h"
#include "base/itemSahneAyarlamasi.h"
#include "base/stored_keys.h"
#include "travel/restore_points.h"
#include "ui/themes.h"

namespace bench_util {

// A late game's office: an item of every kind placed, in its richest variant, in the save and
// in the levels the office shows, and a theme chosen: its decorations and falling snow are
// part of the room.
inline void FurnishOffice() {
    using I = itemSahneAyarlamasi;
    struct Placed {
        int* level;
        const char* key;
        int value;
    };
    const Placed all[] = {{&I::pckasasi, "itemPcKasa", 6}, {&I::minivan, "itemMinivan", 7}, {&I::ekran, "itemEkran", 2},
                          {&I::masa, "itemMasa", 2},       {&I::hackbox, "itemHackBox", 3}, {&I::Drone, "itemDrone", 4},
                          {&I::tatil, "itemTatil", 2},     {&I::buzdolabi, "itemDolap", 3}, {&I::kulaklik, "itemKulaklik", 2},
                          {&I::uydu, "itemUydu", 2},       {&I::hosting, "itemHosting", 1}, {&I::fiber, "itemFiber", 1},
                          {&I::uzaytemasi, "itemUzayTema", 1}, {&I::balon, "itemBalon", 1}};
    for (const Placed& p : all) {
        *p.level = p.value;
        EncryptedPlayerPrefs::SetInt(p.key, p.value);
    }
    keys::GameTheme.Set(static_cast<int>(Theme::Christmas));
    keys::AktifChar.Set(ThemeCharacter(Theme::Christmas));
}

// A late game has travelled and once started over: restore points of its last trips and of
// the restart lie beside the save, each a whole copy of it. False when the save has no file.
inline bool KeepTravelledRestorePoints() {
    for (int country = 1; country <= 3; ++country)
        if (!KeepRestorePoint(RestorePointKind::Trip, country)) return false;
    return KeepRestorePoint(RestorePointKind::Restart, 0);
}

// A save file in a fresh folder under the temp dir, removed with the folder at the end.
class TempSave {
public:
    TempSave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ie-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
    }
    ~TempSave() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempSave(const TempSave&) = delete;
    TempSave& operator=(const TempSave&) = delete;
    std::string path() const { return dir_ + "/save.db"; }

private:
    std::string dir_;
};

} // namespace bench_util
