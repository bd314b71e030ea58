// One advert of the job board: title, duration, level and fee, the apply button (child 4)
// and the "taken" marker (child 5). Applying counts the application; two seconds later the
// board replaces the advert with a new one.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/widgets.h"

class Tekil_ilan : public ie::Behaviour {
public:
    int sanspayi = 0; ///< luck roll, 1 to 99
    int baslik = 0;   ///< title, 1 to 8
    int parasi = 0;   ///< fee shown
    int gunler = 0;   ///< duration in days, 1 to 10
    int level = 0;    ///< the player's level when the advert was made
    bool taken = false;
    double takenAt = 0.0;  ///< game time of the application

    ie::Label* _baslik = nullptr; ///< child 0
    ie::Label* _gunler = nullptr; ///< child 1
    ie::Label* _level = nullptr;  ///< child 2
    ie::Label* _parasi = nullptr; ///< child 3
    ie::Button* _kabulet = nullptr; ///< child 4
    ie::Node* _takenObject = nullptr; ///< child 5
    ie::Image* _icon = nullptr;       ///< child 6, the picture of the title

    // Counted in game time, so an advert taken just before the board closed is replaced as
    // soon as the board shows again.
    static constexpr double kReplaceAfter = 2.0;

    void Awake() override;   ///< takes its parts by child position
    void Start() override;   ///< rolls the advert
    void OnEnable() override; ///< texts in the language chosen now
    void Update(float dt) override;

    void Apply(); ///< the apply button

    // The fee at level L with luck roll s: L x 100 / 3 + s x L x 2, in 32-bit arithmetic.
    static int Fee(int level, int luck);
    // Title and picture of a title number (1 to 8) in a language ("Dilimiz" 1 to 4).
    static std::string Title(int baslik, int language);
    static const char* Icon(int baslik);

private:
    void ShowTexts();
};
