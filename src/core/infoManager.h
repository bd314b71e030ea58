// Toast notifications. Anyone raises one by number with infoManager::information(n); the
// controller shows the latest one raised, at most one new toast every 2 s, with its sound.
#pragma once

#include <optional>
#include <string>

#include "base/state_table.h"
#include "core/scene_watch.h"
#include "kit/notice.h"
#include "platform/behaviour.h"
#include "platform/services.h"

#define IE_INFOMANAGER_FIELDS(X)                                            \
    X(bool, info_on, true)  /* toasts enabled ("infover" reads 0) */        \
    X(int, bugunku_info, 0) /* notifications raised so far */               \
    X(int, eskiinfo, 0)     /* bugunku_info when the last toast was made */ \
    X(int, infoNum, 0)      /* number of the latest notification raised */  \
    X(bool, busy, false)    /* a toast appeared less than 2 s ago */

class infoManager : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_INFOMANAGER_FIELDS)

    // Raises notification n; only the latest one raised before a toast can show is shown.
    static void information(kit::Notice n) { information(kit::NoticeNumber(n)); }
    static void information(int n); ///< by the game's number (scripts, tests)

    static infoManager* instance; ///< the kept controller
    static constexpr float kToastSlideSpeed = 4000.0f; ///< design pixels a second

    // What a toast looks and sounds like.
    enum class Sound { Info, Money, Warning, LevelUp };
    struct Toast {
        std::string text;  ///< empty: nothing to show
        Sound sound = Sound::Info;
        bool cash = false; ///< played on the money source (CashSound), else as an effect
        std::string icon;  ///< icon name on the card
    };
    // The toast of notification n in the current language. Reading 23 also clears the
    // automatic investment payout it reports.
    static Toast Describe(int n);

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void Checker();    ///< shows a toast when one is pending and none is busy
    void Createinfo(); ///< builds the toast of infoNum

    std::string infoText; ///< text of the toast being built

private:
    void OnSceneStart();
    ie::ClipId ClipOf(Sound s) const;
    // Where toasts go (ToastOffset: a hit test over the whole tree), worked out once an
    // update: a new toast and the slide of those showing share it.
    float Place(ie::Engine& engine);
    bool updating_ = false;
    std::optional<float> place_;

    SceneWatch watch_;
    ie::ClipId info_ = 0, money_ = 0, warning_ = 0, levelup_ = 0;
};
