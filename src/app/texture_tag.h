// What partial frames know of a texture, kept in its user data: a number that tells it from
// a texture made later at the same address, and on a software screen a copy of its pixels
// in memory, which our own blending draws from.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace ie::app {

uint64_t TextureSerial(SDL_Texture* t);
// The texture's pixels were drawn again in place.
void TextureChanged(SDL_Texture* t);
// Keeps pixels (ARGB8888 or RGB888) as the texture's copy in memory; takes ownership.
void KeepTexturePixels(SDL_Texture* t, SDL_Surface* pixels);
SDL_Surface* TexturePixels(SDL_Texture* t);
// Frees what was kept; called as the texture is destroyed.
void ForgetTexture(SDL_Texture* t);

// The same number for a surface, kept in its user data.
uint64_t SurfaceSerial(SDL_Surface* s);
void SurfaceChanged(SDL_Surface* s);

} // namespace ie::app
