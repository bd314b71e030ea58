// The move of a first-generation save (values kept in the plain store, without digests)
// into the checked store. Runs when the scene holding the name entry starts.
#pragma once

#include "platform/behaviour.h"

class GuncellemeProblemiSil : public ie::Behaviour {
public:
    ie::Node* _guncellemeui = nullptr; ///< the notice panel telling the player the save was moved
    ie::Node* _isimyeri = nullptr;     ///< the name-entry area; hidden after a move (the name came along)

    void Start() override;
    void ButtonOkay(); ///< the notice's OK button: hides the notice

    // Whether the plain store holds a first-generation save that has not been moved yet.
    static bool FirstGenerationPending();
    // Moves it into the checked store (and the statics); false when there was none.
    static bool MigrateFirstGeneration();
};
