// Small pieces the benchmarks share.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench_util {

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
