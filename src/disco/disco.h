// What the game uses of the dance club: its content, the scene "Disco" and the money gun.
//
//   if (!disco::LoadContent(&error)) ...   // at start, with the other content files
//   disco::Register(engine);               // the scene "Disco" and "Dans/dollargunSagEl"
#pragma once

#include <string>

namespace ie {
class Engine;
class Node;
}

namespace disco {

inline constexpr const char* kScene = "Disco";
inline constexpr const char* kGunPrefab = "Dans/dollargunSagEl";

// The club's tunable numbers (content/disco.json).
struct DiscoContent {
    double tapPrice = 50;   ///< money a dance tap costs
    float clockStep = 0.06f; ///< seconds of game day a tap adds (twice at top speed)
    int giftBtc = 1;        ///< the three gifts
    int giftCoupons = 3;
    int giftReputation = 7;
};

bool LoadContent(std::string* error);
bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error);
const DiscoContent& Settings();

void ResetStatics();
void Register(ie::Engine& engine);
void BuildScene(ie::Node& root);

} // namespace disco
