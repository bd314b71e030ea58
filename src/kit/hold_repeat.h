// Hold-to-repeat for a button: a tap acts once (its click); while the button stays held the
// action repeats after 0.3 s and then every 0.1 s; releasing it resets both timers.
//
//   button->onPointerDown = [this] { hold.held = true; };
//   button->onPointerUp = [this] { hold.held = false; };
//   if (hold.Step(dt)) Upgrade();   // in Update, while the action is allowed
#pragma once

namespace kit {

struct HoldRepeat {
    bool held = false;  ///< between pointer down and up
    float timer = 0;    ///< time held
    float check = 0;    ///< time since the last repeat, once repeating

    // True when a repeat is due this frame.
    bool Step(float dt) {
        if (!held) {
            timer = 0;
            check = 0;
            return false;
        }
        timer += dt;
        if (timer <= 0.3f) return false;
        check += dt;
        if (check <= 0.1f) return false;
        check = 0;
        return true;
    }
};

} // namespace kit
