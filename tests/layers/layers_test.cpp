// The include rule between the folders of src/: the real tree follows the table, and the
// checker catches what goes against it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/layers/layer_check.h"

namespace fs = std::filesystem;

namespace {

// Runs the layer checker on the real source tree and on small trees written for the purpose. A
// table's text goes through Parse to become rules, layers::Check compares a folder's includes with
// them, and Described turns the violations into text, so a failure prints the offending lines.
// TreeFixture supplies the temporary folder that the made-up files are written to.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

layers::Rules Parse(const std::string& text) {
    layers::Rules rules;
    std::string error;
    // A table that does not parse fails the calling test but does not stop it, so the checks after
    // it still run.
    EXPECT_TRUE(layers::ParseRules(text, &rules, &error)) << error;
    return rules;
}

std::vector<std::string> Described(const std::vector<layers::Violation>& found) {
    std::vector<std::string> out;
    for (const auto& v : found) out.push_back(layers::Describe(v));
    return out;
}

// A small source tree in a fresh temporary folder.
class TreeFixture : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    fs::path root = fs::temp_directory_path() / ("ie_layers_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left. A folder that does not exist is not an error
    // for remove_all.
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& text) {
        // An ofstream does not create folders, so they have to exist first.
        fs::create_directories((root / rel).parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // Check reads it.
        std::ofstream(root / rel) << text;
    }
};

// A folder's own name need not be listed, and the star lets app include any folder.
constexpr const char* kTable = "platform:\nbase: platform\ncore: platform base\nmail: platform base core\n"
                               "scenes: platform base core mail\napp: *\n";

} // namespace

TEST(Layers, SourceTreeFollowsTheTable) {
    const fs::path src = fs::path(IE_TEST_DIR) / ".." / "src";
    layers::Rules rules = Parse(ReadFile(src / "layers.txt"));
    EXPECT_EQ(Described(layers::Check(src, rules)), std::vector<std::string>{});
}

TEST_F(TreeFixture, FlagsEachIncludeAgainstTheTable) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"core/a.cpp", "#include \"mail/Inbox.h\"\n",
         {"core/a.cpp:1: includes \"mail/Inbox.h\" (core may include base platform)"}},
        {"base/b.h", "#pragma once\n\n#  include \"core/GameManager.h\" // spaced\n",
         {"base/b.h:3: includes \"core/GameManager.h\" (base may include platform)"}},
        {"platform/c.cpp", "#include \"base/x.h\"\n#include \"platform/y.h\"\n",
         {"platform/c.cpp:1: includes \"base/x.h\" (platform may include nothing else)"}},
        {"mail/d.cpp", "#include \"core/e.h\"\n#include \"mail/f.h\"\n#include \"platform/g.h\"\n", {}},
        {"scenes/deep/h.cpp", "#include \"app/frontend.h\"\n",
         {"scenes/deep/h.cpp:1: includes \"app/frontend.h\" (scenes may include base core mail platform)"}},
        {"app/i.cpp", "#include \"scenes/s.h\"\n#include \"mail/m.h\"\n", {}},
        // System and library headers and files beside this one are not judged.
        {"core/j.cpp", "#include <SDL.h>\n#include \"nlohmann/json.hpp\"\n#include \"local.h\"\n", {}},
    };
    const layers::Rules rules = Parse(kTable);
    for (const Case& c : cases) {
        // Empties the tree by hand between cases. Otherwise the file of an earlier case would be
        // reported again in the later ones.
        SetUp();
        Write(c.file, c.text);
        // The message lists the allowed folders in alphabetical order, not the table's: core has
        // "platform base" there and "base platform" here.
        EXPECT_EQ(Described(layers::Check(root, rules)), c.expected) << c.file;
    }
}

TEST_F(TreeFixture, FolderWithoutRowIsReported) {
    Write("core/a.cpp", "#include \"base/b.h\"\n");
    Write("newthing/n.cpp", "#include \"core/a.h\"\n");
    // One message for the folder itself. The include inside newthing gets none, as there is no row
    // to judge it by.
    EXPECT_EQ(Described(layers::Check(root, Parse(kTable))),
              std::vector<std::string>{"newthing: folder \"newthing\" has no row in the layer table"});
}

TEST(Layers, MalformedTablesAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"core platform\n", "line 1: expected \"folder: folders it may include\""},
        {"base: platform\nbase: core\n", "line 2: folder \"base\" is listed twice"},
        {"core: platform\n", "folder \"core\" may include \"platform\", which has no row"},
        {"# fine\n\nsub/dir: x\n", "line 3: expected \"folder: folders it may include\""},
    };
    for (const auto& [text, message] : cases) {
        layers::Rules rules;
        std::string error;
        EXPECT_FALSE(layers::ParseRules(text, &rules, &error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}
