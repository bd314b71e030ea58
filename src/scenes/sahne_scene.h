// The office scene "Sahne". For now a placeholder screen; the office screen replaces
// BuildSahneScene and keeps AddFirstGenerationMove in it.
#pragma once

namespace ie {
class Node;
}
class GuncellemeProblemiSil;

void BuildSahneScene(ie::Node& root);

// The move of a first-generation save and its notice: must live in the scene that holds
// the name entry (nameEntry is hidden after a move). Returns the controller.
GuncellemeProblemiSil* AddFirstGenerationMove(ie::Node& parent, ie::Node* nameEntry);
