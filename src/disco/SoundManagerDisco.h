// The club's own music and effects. It takes the music over from the office while the club
// is open (the office's song pauses) and hands it back when the club closes; the player's
// music and effect switches apply as everywhere.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/services.h"

#define IE_SOUNDMANAGERDISCO_FIELDS(X) \
    X(float, musicVolume, 0.2f) /* the club music's volume now */

class SoundManagerDisco : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_SOUNDMANAGERDISCO_FIELDS)

    static SoundManagerDisco* instance;
    static constexpr float lowPitchRange = 0.95f;
    static constexpr float highPitchRange = 1.05f;
    static constexpr float kRestVolume = 0.2f;  ///< nobody dancing
    static constexpr float kDanceVolume = 0.5f; ///< a dance going on
    static constexpr float kWildVolume = 0.6f;  ///< the crowd gone wild

    // As the main sound manager's, on the club's music and effects.
    static void BackgroundMusic(const std::vector<ie::ClipId>& clips);
    static void RandomizeSfx(const std::vector<ie::ClipId>& clips);
    static void PlaySingle(ie::ClipId clip);
    static void Click();
    static void SetMusicVolume(float volume);
    static ie::ClipId Clip(std::string_view name);

    void Awake() override;
    void Start() override;     ///< the office song pauses, the club music starts
    void OnDestroy() override; ///< the office song comes back

private:
    ie::ClipId officeSong_ = 0;
    bool tookOver_ = false;
};
