// Owning handles for SDL objects, and a small least-recently-used cache for textures.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ie::app {

void ForgetTexture(SDL_Texture* t); // texture_tag.h

struct SdlDeleter {
    void operator()(SDL_Texture* t) const {
        if (!t) return;
        ForgetTexture(t);
        SDL_DestroyTexture(t);
    }
    void operator()(SDL_Surface* s) const { if (s) SDL_FreeSurface(s); }
    void operator()(SDL_Renderer* r) const { if (r) SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const { if (w) SDL_DestroyWindow(w); }
    void operator()(TTF_Font* f) const { if (f) TTF_CloseFont(f); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// Converts any surface to ARGB8888, the format SDL's fast blit paths exist for.
SurfacePtr ToArgb(SDL_Surface* s);

// Keeps at most `capacity` values; the least recently used goes first. Values are
// weighed by `cost` too, so a few huge textures cannot pin the memory.
template <class Key, class Value, class Hash = std::hash<Key>, class Eq = std::equal_to<Key>>
class LruCache {
public:
    LruCache(size_t capacity, size_t maxCost) : capacity_(capacity), maxCost_(maxCost) {}

    // The value for key, marked as just used; nullptr when absent. With a transparent hash
    // and equality, K may be a view of the key (no copy to look up).
    template <class K = Key>
    Value* Find(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            ++misses_;
            return nullptr;
        }
        ++hits_;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    Value* Insert(const Key& key, Value value, size_t cost) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            cost_ -= it->second->cost;
            Drop(it->second);
            index_.erase(it);
        }
        order_.push_front(Entry{key, std::move(value), cost});
        index_.emplace(key, order_.begin());
        cost_ += cost;
        // The newest entry stays even when it alone exceeds the budget.
        while (order_.size() > 1 && (order_.size() > capacity_ || cost_ > maxCost_)) {
            cost_ -= order_.back().cost;
            index_.erase(order_.back().key);
            Drop(std::prev(order_.end()));
        }
        return &order_.front().value;
    }

    void Clear() {
        index_.clear();
        while (!order_.empty()) Drop(order_.begin());
        cost_ = 0;
    }

    // Values pushed out are kept until ReleaseDropped: a recorded frame may still draw them.
    void KeepDropped(bool on) {
        keepDropped_ = on;
        if (!on) dropped_.clear();
    }
    void ReleaseDropped() { dropped_.clear(); }
    size_t size() const { return order_.size(); }
    size_t cost() const { return cost_; }
    size_t hits() const { return hits_; }
    size_t misses() const { return misses_; }

private:
    struct Entry {
        Key key;
        Value value;
        size_t cost;
    };
    void Drop(typename std::list<Entry>::iterator it) {
        if (keepDropped_) dropped_.push_back(std::move(it->value));
        order_.erase(it);
    }
    bool keepDropped_ = false;
    std::vector<Value> dropped_;
    size_t capacity_, maxCost_;
    size_t cost_ = 0;
    size_t hits_ = 0, misses_ = 0;
    std::list<Entry> order_;
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash, Eq> index_;
};

} // namespace ie::app
