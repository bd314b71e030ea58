// Every picture a screen names is an icon the build extracted: a misspelt name would draw an
// empty box, so each screen's art is checked against the icon folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "hud/hud_fixture.h"

namespace hud_test {
namespace {

class Sprites : public HudTest {};

// The sprites of node and everything under it, shown or hidden.
void Collect(const ie::Node& node, std::set<std::string>* out) {
    if (const auto* img = node.As<ie::Image>(); img && !img->sprite.empty()) out->insert(img->sprite);
    for (const auto& c : node.children()) Collect(*c, out);
}

TEST_F(Sprites, EveryPictureOfEveryScreenIsAnExtractedIcon) {
    const std::vector<std::string> scenes = {"Sahne", "Hapishane", "GameOver", "Map", "MapBaloon", "BaloonReset", "StartOver"};
    const std::filesystem::path icons = std::filesystem::path(IE_ASSET_DIR) / "icons";
    size_t seen = 0;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        LoadScene(scene, 2);
        std::set<std::string> sprites;
        Collect(engine->persistentRoot(), &sprites);
        Collect(engine->sceneRoot(), &sprites);
        seen += sprites.size();
        for (const std::string& name : sprites)
            EXPECT_TRUE(std::filesystem::exists(icons / (name + ".svg"))) << "no icon \"" << name << "\"";
    }
    EXPECT_GT(seen, 0u) << "the screens were not built";
}

} // namespace
} // namespace hud_test
