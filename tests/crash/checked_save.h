// A save left by a killed game, opened as the game would open it, for reading its values
// through the checked store.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/EncryptedPlayerPrefs.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/sqlite_store.h"

namespace crash_test {

// Opens save and runs read while it is the store of a bare engine; *problem says what went
// wrong (the save would not open, was reported damaged, or the settings failed).
inline void ReadCheckedSave(const std::filesystem::path& save, std::string* problem, const std::function<void()>& read) {
    std::string error;
    ie::OpenReport report;
    auto store = ie::SqliteStore::Open(save.string(), &report, &error);
    if (!store) {
        *problem = "save could not be opened: " + error;
        return;
    }
    if (report.recovered) *problem = "save was reported damaged: " + report.message;
    ie::Config config;
    if (!config.Load(ie::ContentDir() + "/config.json", "", &error)) {
        *problem = error;
        return;
    }
    ie::SeededRandom random(1);
    ie::Services services;
    services.prefs = store.get();
    services.random = &random;
    services.config = &config;
    ie::Engine engine(services);
    if (!EncryptedPlayerPrefs::Configure(config, &error)) *problem = error;
    read();
}

} // namespace crash_test
