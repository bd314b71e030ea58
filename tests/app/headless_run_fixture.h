// A headless run of the real frontend on a temporary save, with the script driver and
// Escape wired as the window wires it. Tests choose the scenes through Prepare().
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/app_options.h"
#include "app/frontend.h"
#include "app/game_run.h"
#include "app/script_driver.h"

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        dir_ = std::filesystem::temp_directory_path() /
               ("ie_run_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "config.json") << "{}";
        options_.headless = true;
        options_.savePath = (dir_ / "save.db").string();
        options_.configPath = (dir_ / "config.json").string();
        std::string err;
        int code = 0;
        run_ = ie::app::GameRun::Create(options_, &err, &code);
        ASSERT_TRUE(run_) << err;
        Prepare(*run_);
        run_->onEngineCreated = [](ie::Engine& e) { e.onEscape = [&e] { ie::app::TapTopCloseButton(e); }; };
        run_->Boot();
        driver_ = std::make_unique<ie::app::ScriptDriver>(*run_, out_, err_);
    }

    void TearDown() override {
        driver_.reset();
        run_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Before the boot: a test may register its own scenes or pick the first one.
    virtual void Prepare(ie::app::GameRun&) {}

    std::filesystem::path dir_;
    ie::app::AppOptions options_;
    std::unique_ptr<ie::app::GameRun> run_;
    std::unique_ptr<ie::app::ScriptDriver> driver_;
    std::ostringstream out_, err_;
};
