// Cosmetic particles. The gameplay only turns an emitter on and off; the frontend moves
// the particles with its own random source, so they never touch the game's random draws.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/node.h"

namespace ie::app {

struct Particle {
    Vec2 pos;      ///< design pixels
    Vec2 vel;
    float age = 0, lifetime = 1;
    float size = 32;
};

class ParticleSystem {
public:
    explicit ParticleSystem(uint64_t seed = 0x1e5a3c9d) : rng_(seed) {}
    // Emits from playing emitters under the roots and moves every particle by dt.
    void Update(const std::vector<Node*>& roots, float dt);
    // Particles of the emitter on node (empty when none).
    const std::vector<Particle>* Of(const Node* node) const;
    const std::string& SpriteOf(const Node* node) const;
    size_t Count() const;
    void Clear() { emitters_.clear(); }

private:
    struct State {
        std::vector<Particle> live;
        float owed = 0;    ///< fractional particles to emit
        std::string sprite;
        uint64_t frame = 0; ///< last frame the emitter was seen
    };
    void Visit(Node* n, float dt);
    float Rand01();
    uint64_t rng_;
    uint64_t frame_ = 0;
    std::unordered_map<const Node*, State> emitters_;
};

} // namespace ie::app
