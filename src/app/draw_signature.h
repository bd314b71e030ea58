// Fingerprints of what is drawn: two equal fingerprints draw the same pixels. The frame loop
// skips frames whose fingerprint did not change, and still layers keep their picture while
// theirs holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/engine.h"

namespace ie::app {

class ParticleSystem;

class DrawHash {
public:
    void Add(uint64_t v) {
        // splitmix64's finaliser over a running sum: cheap and well mixed.
        uint64_t z = (state_ += v + 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        state_ ^= z ^ (z >> 31);
    }
    void Add(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(std::string_view s);
    void Add(Color c) { Add(static_cast<uint64_t>(c.r) | c.g << 8 | c.b << 16 | static_cast<uint64_t>(c.a) << 24); }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    uint64_t value() const { return state_; }

private:
    uint64_t state_ = 0x51ED270B1E5u;
};

// How finely geometry counts: positions relative to origin, in steps of 1/perUnit of a
// design pixel. A frame counts half output pixels (what moves less draws the same); a still
// layer counts relative to itself, so the layer moved as a whole hashes the same.
struct HashGrid {
    Vec2 origin;
    float perUnit = 64.0f;
};

// Adds what item shows: its node, its geometry on grid, its movement and its widget's look.
void HashItem(DrawHash& h, const DrawItem& item, const HashGrid& grid);

// The particles of the emitter on node, if any are alive.
void HashParticles(DrawHash& h, const ParticleSystem& particles, const Node& node);

// Whether item changes by itself from frame to frame (a blinking caret, particles, an
// open drop-down list drawn over everything): such items keep a still layer from its picture.
bool DrawsLive(const DrawItem& item, const ParticleSystem* particles);

} // namespace ie::app
