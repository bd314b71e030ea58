// What the game needs from mail and jobs as a whole: its reset, its content and its prefabs.
#pragma once

#include <string>

namespace ie {
class Engine;
}

namespace mail {
void ResetStatics();                  ///< the inbox and the job board back to program start
bool LoadContent(std::string* error); ///< content/mail.json
void Register(ie::Engine& engine);    ///< the three mail panels
} // namespace mail
