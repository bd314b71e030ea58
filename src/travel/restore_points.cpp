/*
 * Keeps copies of the whole save as files beside it and uses the file name as the sole record of
 * when and why each was made. KeepRestorePoint writes a name that ParseName must be able to read
 * back, and ListRestorePoints finds the copies by scanning the folder, so there is no index to
 * keep in step. Pruning relies on the list's order, newest first. Reading and putting back go
 * through the prefs store, and without a store the calls report failure or an empty list.
 */
#include "travel/restore_points.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/datetime.h"
#include "platform/services.h"
#include "travel/travel_content.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMarker = ".restore-";

ie::IPrefsStore* Store() { return ie::services().prefs; }

std::string SavePath() { return Store() ? Store()->FilePath() : std::string(); }

int64_t Now() { return ie::services().clock ? ie::services().clock->NowUtc().unixSeconds : 0; }

// "<time>-trip3" or "<time>-restart" after the marker; false for any other name.
bool ParseName(const std::string& rest, RestorePoint* p) {
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0) return false;
    const std::string time = rest.substr(0, dash), what = rest.substr(dash + 1);
    // At most 18 digits, because a longer number could exceed what std::stoll can return, and it
    // would throw; the digit check rules out its other exception.
    if (!std::all_of(time.begin(), time.end(), [](char c) { return c >= '0' && c <= '9'; }) || time.size() > 18) return false;
    p->unixTime = std::stoll(time);
    if (what == "restart") {
        p->kind = RestorePointKind::Restart;
        return true;
    }
    // Exactly "trip" and one digit: "trip3" gives country 3, while "trip" and "trip12" are refused
    // and their files left out of the list.
    if (what.rfind("trip", 0) != 0 || what.size() != 5 || what[4] < '0' || what[4] > '9') return false;
    p->kind = RestorePointKind::Trip;
    p->toCountry = what[4] - '0';
    return true;
}

} // namespace

std::vector<RestorePoint> ListRestorePoints() {
    std::vector<RestorePoint> points;
    const std::string save = SavePath();
    if (save.empty()) return points;
    const fs::path savePath(save);
    const std::string prefix = savePath.filename().string() + kMarker;
    std::error_code ec;
    // A save path without a folder means the current one, as an empty path cannot be listed. A
    // folder that cannot be opened gives no entries through ec instead of an exception.
    for (const auto& entry : fs::directory_iterator(savePath.parent_path().empty() ? "." : savePath.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
        RestorePoint p;
        if (!ParseName(name.substr(prefix.size()), &p)) continue;
        p.file = entry.path().string();
        points.push_back(p);
    }
    // Equal times fall back to the file name, so the order does not depend on how the folder is
    // listed. KeepRestorePoint deletes from the end of this order.
    std::sort(points.begin(), points.end(), [](const RestorePoint& a, const RestorePoint& b) {
        return a.unixTime != b.unixTime ? a.unixTime > b.unixTime : a.file > b.file;
    });
    return points;
}

bool KeepRestorePoint(RestorePointKind kind, int toCountry) {
    const std::string save = SavePath();
    if (save.empty()) return false;
    // Never two under one name: a second point in the same second waits a second in its name.
    int64_t when = Now();
    std::string file;
    do {
        // The country is cut to one digit because ParseName accepts no more.
        file = save + kMarker + std::to_string(when) + "-" +
               (kind == RestorePointKind::Restart ? std::string("restart") : "trip" + std::to_string(toCountry % 10));
        // Raised after the name is built, ready for the next try: if the name for 1000 exists, the
        // loop goes round and tries 1001.
        ++when;
    } while (fs::exists(file));
    std::string why;
    if (!Store()->WriteCopy(file, &why)) {
        std::fprintf(stderr, "restore point: %s could not be written (%s)\n", file.c_str(), why.c_str());
        return false;
    }
    std::vector<RestorePoint> points = ListRestorePoints();
    const size_t keep = static_cast<size_t>(travel::Content().restorePoints);
    std::error_code ec;
    // Reached after a successful copy, so a failed one costs no older point. With 5 to keep and 6
    // found, index 5, the oldest, goes; a file that cannot be removed is passed over.
    for (size_t i = keep; i < points.size(); ++i) fs::remove(points[i].file, ec);
    return true;
}

bool ReadRestorePoint(const RestorePoint& point, RestorePointFacts* facts) {
    if (!Store()) return false;
    std::vector<std::string> values;
    std::string why;
    // The indices below follow the order of these three names. An empty value counts as 0.
    if (!Store()->PeekCopy(point.file, {"MapPlacement", "Level", "YeniPara"}, &values, &why)) return false;
    auto number = [](const std::string& text) { return text.empty() ? 0.0 : std::atof(text.c_str()); };
    facts->country = static_cast<int>(number(values[0]));
    facts->level = static_cast<int>(number(values[1]));
    facts->money = number(values[2]);
    return true;
}

bool PutBackRestorePoint(const RestorePoint& point) {
    if (!Store()) return false;
    std::string why;
    if (Store()->ReplaceWithCopy(point.file, &why)) return true;
    std::fprintf(stderr, "restore point: %s cannot be read (%s)\n", point.file.c_str(), why.c_str());
    return false;
}

std::string RestorePointDate(const RestorePoint& point) {
    ie::DateTime t{point.unixTime, 0};
    // Uses the offset in force now, for old points too; without a clock it stays 0 and the date is
    // shown in UTC.
    if (ie::services().clock) t.utcOffsetSeconds = ie::services().clock->NowLocal().utcOffsetSeconds;
    const ie::CivilTime c = ie::ToCivil(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
    return text;
}
