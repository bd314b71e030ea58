// The real game drawn the fast way (still layers kept as pictures, frames drawn again only
// where they changed) and the plain way (everything, every frame), frame by frame: the
// office calm and under attack, and the other screens with their lists scrolled. The fast
// way changes how fast, never what is seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <functional>
#include <string>

#include "app/particles.h"
#include "app/renderer.h"
#include "base/EncryptedPlayerPrefs.h"
#include "base/game_reset.h"
#include "core/GameManager.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "scenes/scenes.h"
#include "support/test_services.h"

using namespace ie;
using namespace ie::app;

namespace {

// Steps one engine and paints each state onto two software screens, one with still layers and
// partial frames off and one with both on, then compares them pixel by pixel. The fixture owns the
// engine and the particles, while the tests own the screens. DrawBoth draws the current state and
// Frames moves the time on, so a test alternates the two, and both screens are drawn from the same
// moment. The screens outlive single frames, so anything stale on the layered one shows up as a
// difference.
constexpr float kFrame = 1.0f / 60.0f;

struct Screen {
    SurfacePtr surface;
    RendererPtr sdl;
    std::unique_ptr<Renderer> renderer;

    // ownBlending false: the renderer is not told its surface (a software window), so SDL
    // blends everything and no still layer is kept.
    Screen(int w, int h, bool stillLayers, bool ownBlending = true) {
        // SDL draws straight into this surface, and At() and DrawBoth() read it back. The shifts
        // used there rely on this ARGB8888 layout.
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        renderer = std::make_unique<Renderer>(sdl.get(), AssetDir(), ownBlending ? surface.get() : nullptr);
        renderer->FitOutput();
        renderer->SetStillLayers(stillLayers);
        renderer->SetPartialFrames(stillLayers);
    }
    ~Screen() {
        // The renderer was built on the raw SDL renderer, and that one draws into the surface, so
        // each goes before what it stands on.
        renderer.reset();
        sdl.reset();
    }
    Uint32 At(int x, int y) const {
        // The pitch counts bytes, so the row is found on a byte pointer before the cast to pixels.
        // Nothing checks x and y: they must lie inside the surface.
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
    }
};

class OfficePictures : public ::testing::Test, protected game_test::TestServices {
protected:
    OfficePictures() : TestServices(3) {}
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        std::string error;
        // If this fails, the test body is skipped but TearDown() still runs, with engine_ still
        // null.
        ASSERT_TRUE(ConfigurePrefs(&error)) << error;
        // GameManager keeps its values in statics, which outlive the engine. The reset comes
        // before the values set below, so it cannot undo them.
        ResetAllGameState();
        GameManager::isim_Girilmismi = 1;
        engine_ = std::make_unique<Engine>(AsServices());
        EncryptedPlayerPrefs::SetInt("isimyazildimi", 1);
        EncryptedPlayerPrefs::SetString("PlayerName", "Alex");
        RegisterGameScenes(*engine_);
        engine_->LoadSceneNow("Sahne");
        Frames(45);
    }
    void TearDown() override {
        // The engine goes first, so no scene is alive while the state under it is reset.
        engine_.reset();
        ResetAllGameState();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Frame(kFrame);
            // After the engine's step, so the particles see the nodes as this frame left them.
            particles_.Update({&engine_->sceneRoot(), &engine_->persistentRoot()}, kFrame);
        }
    }
    // One frame on both screens: the largest difference of a channel, and whether the layered
    // screen copied a picture.
    int DrawBoth(Screen& direct, Screen& layered, bool* copied) {
        direct.renderer->DrawEngine(*engine_, &particles_, Overlay{});
        layered.renderer->DrawEngine(*engine_, &particles_, Overlay{});
        // SDL may queue drawing until it is presented, so the pixels are read only after this.
        SDL_RenderPresent(direct.sdl.get());
        SDL_RenderPresent(layered.sdl.get());
        *copied = layered.renderer->picturesCopied() > 0;
        int worst = 0;
        for (int y = 0; y < direct.surface->h; ++y) {
            const auto* rowA = static_cast<const Uint8*>(direct.surface->pixels) + y * direct.surface->pitch;
            const auto* rowB = static_cast<const Uint8*>(layered.surface->pixels) + y * layered.surface->pitch;
            // This compares alpha too, but the loop below does not: a row that differs in alpha
            // alone takes the slow way and adds nothing.
            if (std::memcmp(rowA, rowB, static_cast<size_t>(direct.surface->w) * 4) == 0) continue; // the usual case, quickly
            for (int x = 0; x < direct.surface->w; ++x) {
                const Uint32 a = direct.At(x, y), b = layered.At(x, y);
                // Blue, green and red. Pixels 0xFF102030 and 0xFF122033 differ by 2 in red and 3
                // in blue, which gives 3.
                for (int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
            }
        }
        return worst;
    }

    std::unique_ptr<Engine> engine_;
    ParticleSystem particles_;
};

} // namespace

TEST_F(OfficePictures, CalmAndAttackedOfficeLookTheSameWithAndWithoutPictures) {
    struct Size {
        int w, h;
        const char* name;
    };
    // The design size, and a window with letterbox bars beside the canvas.
    for (const Size& size : {Size{720, 1280, "design size"}, Size{900, 1280, "with bars"}}) {
        Screen direct(size.w, size.h, false), layered(size.w, size.h, true);
        bool copied = false, everCopied = false;
        for (int frame = 0; frame < 20; ++frame) {
            EXPECT_EQ(DrawBoth(direct, layered, &copied), 0) << size.name << ", calm, frame " << frame;
            everCopied = everCopied || copied;
            Frames(1);
        }
        // Without this the test would also pass if no picture were ever copied.
        EXPECT_TRUE(everCopied) << size.name << ": the calm office keeps pictures";

        GameManager::Hacked = true;
        Frames(30); // the panel opens and the glitch starts
        ASSERT_NE(engine_->Find("HackTapArea"), nullptr) << "the attack panel is open";
        // Cleared so that copies made in the calm office do not count for the attack.
        everCopied = false;
        for (int frame = 0; frame < 30; ++frame) {
            EXPECT_EQ(DrawBoth(direct, layered, &copied), 0) << size.name << ", attack, frame " << frame;
            everCopied = everCopied || copied;
            Frames(1);
        }
        EXPECT_TRUE(everCopied) << size.name << ": the attacked office keeps pictures";
        // The engine carries on into the next size, which has to start from a calm office again.
        GameManager::Hacked = false;
        Frames(30);
    }
}

namespace {

// Depth first, a node before its children. Lists that are inactive or have nothing to scroll are
// passed over; null when none is left.
ScrollList* FirstList(Node& n) {
    if (auto* list = n.As<ScrollList>(); list && n.activeInHierarchy() && list->MaxScroll() > 0) return list;
    for (const auto& c : n.children())
        if (ScrollList* found = FirstList(*c)) return found;
    return nullptr;
}

} // namespace

TEST_F(OfficePictures, EveryScreenLooksTheSameDrawnInPartsAndWhole) {
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "our blending" : "SDL's blending");
        // Both screens blend the same way, so only partial against whole drawing is compared. They
        // are kept across the scenes, so the first frame of each is drawn over the last of the one
        // before.
        Screen direct(720, 1280, false, own), layered(720, 1280, true, own);
        bool copied = false;
        for (const char* scene : {"eShop", "Mining", "Map", "invest", "Freelancers", "Coupons", "MapBaloon", "Sahne"}) {
            engine_->LoadSceneNow(scene);
            for (int frame = 0; frame < 12; ++frame) {
                EXPECT_EQ(DrawBoth(direct, layered, &copied), 0) << scene << ", frame " << frame;
                Frames(1);
            }
            if (ScrollList* list = FirstList(engine_->sceneRoot())) {
                for (int step = 0; step < 6; ++step) {
                    // Half steps put the rows between whole scroll positions. From 0 with a
                    // MaxScroll() of 100 the steps are 37.5, 75, 100 and then 100 again.
                    list->scroll = std::min(list->MaxScroll(), list->scroll + 37.5f);
                    Frames(1);
                    EXPECT_EQ(DrawBoth(direct, layered, &copied), 0) << scene << ", scrolled " << step;
                }
            }
        }
    }
}
