// Particle simulation.
#include "app/particles.h"

#include <algorithm>

namespace ie::app {

namespace {
// Emitting more than this per node per second only costs frames.
constexpr float kMaxRate = 200.0f;
constexpr size_t kMaxLive = 400;
} // namespace

float ParticleSystem::Rand01() {
    // xorshift64*: cheap and good enough for sparkles.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Update(const std::vector<Node*>& roots, float dt) {
    ++frame_;
    for (Node* r : roots)
        if (r) Visit(r, dt);
    // Emitters no longer in an active tree: their particles go with them. The key is
    // only compared, never followed, since the node may be gone.
    for (auto it = emitters_.begin(); it != emitters_.end();) {
        if (it->second.frame != frame_) it = emitters_.erase(it);
        else ++it;
    }
}

void ParticleSystem::Visit(Node* n, float dt) {
    if (!n->activeSelf() || n->destroyed()) return;
    if (ParticleEmitter* e = n->particles()) {
        State& s = emitters_[n];
        s.frame = frame_;
        s.sprite = e->sprite;
        for (Particle& p : s.live) {
            p.age += dt;
            p.pos.x += p.vel.x * dt;
            p.pos.y += p.vel.y * dt;
        }
        s.live.erase(std::remove_if(s.live.begin(), s.live.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     s.live.end());
        if (e->playing && e->lifetime > 0) {
            s.owed += std::clamp(e->rate, 0.0f, kMaxRate) * dt;
            RectF r = n->WorldRect();
            float size = std::clamp(std::min(r.w, r.h) * 0.5f, 16.0f, 64.0f);
            while (s.owed >= 1.0f) {
                s.owed -= 1.0f;
                if (s.live.size() >= kMaxLive) continue;
                Particle p;
                p.pos = {r.x + r.w * Rand01(), r.y + r.h * Rand01()};
                p.vel = {e->velocity.x + (Rand01() * 2 - 1) * e->spread, e->velocity.y + (Rand01() * 2 - 1) * e->spread};
                p.lifetime = e->lifetime * (0.75f + 0.5f * Rand01());
                // One size per emitter: each extra size would be another rasterised icon.
                p.size = size;
                s.live.push_back(p);
            }
        } else {
            s.owed = 0;
        }
    }
    for (const auto& c : n->children()) Visit(c.get(), dt);
}

const std::vector<Particle>* ParticleSystem::Of(const Node* node) const {
    auto it = emitters_.find(node);
    return it == emitters_.end() || it->second.live.empty() ? nullptr : &it->second.live;
}

const std::string& ParticleSystem::SpriteOf(const Node* node) const {
    static const std::string none;
    auto it = emitters_.find(node);
    return it == emitters_.end() ? none : it->second.sprite;
}

size_t ParticleSystem::Count() const {
    size_t n = 0;
    for (const auto& [k, s] : emitters_) n += s.live.size();
    return n;
}

} // namespace ie::app
