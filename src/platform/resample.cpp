// Linear-interpolation resampler for effect pitch.
#include "platform/resample.h"

#include <cmath>

namespace ie {

// Makes a pitched copy of interleaved 16-bit sound. ResampleS16 takes its length from
// ResampledFrames and its read step from ClampPitch, which ResampledFrames divides by too, so
// length and step agree. A pitch that is not finite counts as 1.
float ClampPitch(float pitch) {
    if (!std::isfinite(pitch)) return 1.0f;
    if (pitch < 0.25f) return 0.25f;
    if (pitch > 4.0f) return 4.0f;
    return pitch;
}

size_t ResampledFrames(size_t frameCount, float pitch) {
    if (frameCount == 0) return 0;
    const double n = std::floor(static_cast<double>(frameCount) / ClampPitch(pitch));
    return n < 1.0 ? 1 : static_cast<size_t>(n);
}

std::vector<int16_t> ResampleS16(const int16_t* samples, size_t frameCount, int channels, float pitch) {
    std::vector<int16_t> out;
    if (!samples || frameCount == 0 || channels <= 0) return out;
    const size_t ch = static_cast<size_t>(channels);
    const size_t n = ResampledFrames(frameCount, pitch);
    const double step = ClampPitch(pitch);
    out.resize(n * ch);
    for (size_t i = 0; i < n; ++i) {
        const double pos = static_cast<double>(i) * step;
        size_t j = static_cast<size_t>(pos);
        if (j >= frameCount) j = frameCount - 1;
        // The last frame is its own neighbour, so nothing past the input is read. At step 1.5,
        // output frame 3 reads position 4.5, halfway between frames 4 and 5.
        const size_t k = j + 1 < frameCount ? j + 1 : j;
        const double frac = pos - static_cast<double>(j);
        for (size_t c = 0; c < ch; ++c) {
            const double a = samples[j * ch + c], b = samples[k * ch + c];
            out[i * ch + c] = static_cast<int16_t>(std::lround(a + (b - a) * frac));
        }
    }
    return out;
}

} // namespace ie
