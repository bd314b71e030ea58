// The settings as the rest of the office hears them: the toasts' language and sounds.
#include "core/infoManager.h"
#include "kit/SoundManager.h"
#include "settings/settings_fixture.h"
#include "ui/MenuSettings.h"

namespace settings_test {
namespace {

using ie::AudioChannel;

class OfficeSettingsTest : public SettingsTest {
protected:
    MenuSettings* OpenMenu() {
        NamedPlayer();
        Boot();
        ie::Node* menu = engine->FindAny("Menu");
        if (!menu) return nullptr;
        menu->SetActive(true);
        Frames(1);
        return menu->GetBehaviour<MenuSettings>();
    }

    // Raises notification n and lets the toast controller show it.
    std::string Toast(int n) {
        infoManager::busy = false;
        infoManager::information(n);
        Frames(2);
        return infoManager::instance ? infoManager::instance->infoText : std::string();
    }
};

TEST_F(OfficeSettingsTest, PickingTurkishMakesTheNextToastTurkish) {
    MenuSettings* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(infoManager::instance, nullptr) << "the office keeps a toast controller";
    EXPECT_EQ(Toast(7), "Need more money!!");
    // Open the list and pick its third row, as a finger would.
    ie::Dropdown* list = menu->language;
    std::string why;
    ASSERT_TRUE(engine->Tap(list->node, &why)) << why;
    ASSERT_TRUE(list->expanded);
    const ie::RectF row = list->OptionRect(2);
    ie::InputFrame tap;
    tap.pointer = {{ie::PointerEvent::Down, {row.x + 10, row.y + 10}}, {ie::PointerEvent::Up, {row.x + 10, row.y + 10}}};
    engine->Frame(kFrame, tap);
    EXPECT_EQ(list->value(), 2);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Dilimiz"), 3);
    Frames(130); // past the busy time of the first toast
    EXPECT_EQ(Toast(7), "Daha çok para lazım!!");
}

TEST_F(OfficeSettingsTest, EffectsOffSilencesToastsButTheToastStillShows) {
    MenuSettings* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->Effecto(false);
    const int effects = audio.PlayCount(AudioChannel::Effects);
    const int money = audio.PlayCount(AudioChannel::Money);
    EXPECT_EQ(Toast(7), "Need more money!!");
    Frames(130);
    EXPECT_FALSE(Toast(1).empty()); // a money toast
    EXPECT_EQ(audio.PlayCount(AudioChannel::Effects), effects);
    EXPECT_EQ(audio.PlayCount(AudioChannel::Money), money);

    menu->Effecto(true);
    const int after = audio.PlayCount(AudioChannel::Effects) + audio.PlayCount(AudioChannel::Money);
    Frames(130);
    Toast(7);
    EXPECT_GT(audio.PlayCount(AudioChannel::Effects) + audio.PlayCount(AudioChannel::Money), after);
}

} // namespace
} // namespace settings_test
