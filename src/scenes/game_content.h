// The game data in content/*.json, read and checked once at start. A missing or wrong file
// stops the game before the first frame with a message naming the file and the field.
#pragma once

#include <string>

bool LoadGameContent(std::string* error);
