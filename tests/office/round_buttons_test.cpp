// The office's round buttons: their captions, as drawn in each language, stand on one line
// with room at both ends of their band.
#include <gtest/gtest.h>

#include "office_fixture.h"
#include "support/text_layout.h"

namespace office_test {
namespace {

class RoundButtons : public OfficeTest {};

TEST_F(RoundButtons, CaptionsKeepClearOfTheirBandsEndsInEveryLanguage) {
    constexpr float kMinRoom = 10; // at each end of the band, past its rounded corner
    game_test::TextLayout layout;
    ASSERT_TRUE(layout.ok());
    layout.InEveryLanguage([&](int language) {
        GameManager::_Level = 30; // the studio's caption shows
        OpenOffice();
        for (const char* button : {"JobBoardButton", "StudioButton"}) {
            ie::Node* band = engine->FindAny(button)->FindChild("CaptionBand");
            ASSERT_NE(band, nullptr) << button;
            const ie::Label* caption = band->FindChild("Caption")->As<ie::Label>();
            EXPECT_TRUE(layout.OneLineInside(*caption)) << language << ": " << caption->text;
            const float drawn = static_cast<float>(layout.DrawnWidth(*caption));
            const float left = caption->node->pos.x + (caption->node->size.x - drawn) / 2; // centred
            EXPECT_GE(left, kMinRoom) << language << ": " << caption->text;
            EXPECT_LE(left + drawn, band->size.x - kMinRoom) << language << ": " << caption->text;
        }
    });
}

} // namespace
} // namespace office_test
