// Pitch by resampling: SDL_mixer plays chunks at one rate, so a pitch p is a copy of the
// sound read p times as fast (shorter and higher for p > 1). Linear interpolation is plenty
// for the small shifts the effects use (0.95 to 1.05).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ie {

// Frames in the copy of frameCount frames at pitch: floor(frameCount / pitch), at least 1
// for a non-empty sound. Pitch outside 0.25..4 is clamped to it.
size_t ResampledFrames(size_t frameCount, float pitch);

// Interleaved samples (channels per frame) read pitch times as fast.
std::vector<int16_t> ResampleS16(const int16_t* samples, size_t frameCount, int channels, float pitch);

float ClampPitch(float pitch);

} // namespace ie
