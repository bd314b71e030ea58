/*
 * Hands out serial numbers for textures and surfaces from one shared atomic counter; 0 is left for
 * null. A texture's number and kept pixels sit in a heap-allocated Tag in its user data, made on
 * first need and freed by ForgetTexture, which must run before the texture is destroyed. A surface
 * holds its number directly in userdata, with nothing to free.
 */
#include "app/texture_tag.h"

#include <atomic>

namespace ie::app {

namespace {

std::atomic<uint64_t> g_lastSerial{0};

struct Tag {
    uint64_t serial = 0;
    SDL_Surface* pixels = nullptr;
};

Tag* TagOf(SDL_Texture* t) {
    auto* tag = static_cast<Tag*>(SDL_GetTextureUserData(t));
    if (!tag) {
        tag = new Tag{++g_lastSerial, nullptr};
        SDL_SetTextureUserData(t, tag);
    }
    return tag;
}

} // namespace

uint64_t TextureSerial(SDL_Texture* t) { return t ? TagOf(t)->serial : 0; }

void TextureChanged(SDL_Texture* t) {
    if (t) TagOf(t)->serial = ++g_lastSerial;
}

void KeepTexturePixels(SDL_Texture* t, SDL_Surface* pixels) {
    if (!t) {
        SDL_FreeSurface(pixels);
        return;
    }
    Tag* tag = TagOf(t);
    if (tag->pixels) SDL_FreeSurface(tag->pixels);
    tag->pixels = pixels;
}

SDL_Surface* TexturePixels(SDL_Texture* t) {
    if (!t) return nullptr;
    // Reads the user data directly, so merely asking for pixels creates no tag.
    auto* tag = static_cast<Tag*>(SDL_GetTextureUserData(t));
    return tag ? tag->pixels : nullptr;
}

void ForgetTexture(SDL_Texture* t) {
    auto* tag = static_cast<Tag*>(SDL_GetTextureUserData(t));
    if (!tag) return;
    SDL_SetTextureUserData(t, nullptr);
    if (tag->pixels) SDL_FreeSurface(tag->pixels);
    delete tag;
}

uint64_t SurfaceSerial(SDL_Surface* s) {
    if (!s) return 0;
    if (!s->userdata) s->userdata = reinterpret_cast<void*>(static_cast<uintptr_t>(++g_lastSerial));
    return reinterpret_cast<uintptr_t>(s->userdata);
}

void SurfaceChanged(SDL_Surface* s) {
    if (s) s->userdata = reinterpret_cast<void*>(static_cast<uintptr_t>(++g_lastSerial));
}

} // namespace ie::app
