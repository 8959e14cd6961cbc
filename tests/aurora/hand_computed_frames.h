// Pixels of the aurora worked out by hand from the shader's formula, for
// frames drawn with noise textures whose samples are known exactly: the CPU
// reference and the program's picture must both give these values.
#pragma once

#include <ostream>
#include <vector>

#include "aurora_reference.h"

// The sides of the program's two noise textures (BITMAP 210 and 211).
constexpr int kNoise0Side = 512;
constexpr int kNoise1Side = 1024;

// What a texture holds in red. A ramp's texel i (along s) or row j (along t)
// holds (i + 0.5) / side, the texel centre's own coordinate, so that a linear
// sample at s (or t) reads fract(s) exactly, away from the wrap seam. The
// steep ramp climbs kSteepRamps times along t: row j holds
// fract(kSteepRamps (j + 0.5) / side), and a sample at t reads
// fract(kSteepRamps t), away from the drops.
enum class NoiseFill { MidGrey, RampAlongS, RampAlongT, SteepRampAlongT };
constexpr int kSteepRamps = 32;

// side x side RGBA texels, rows from t = 0: red as `fill` says, green and
// blue 0, alpha 1.
std::vector<float> noiseTexels(NoiseFill fill, int side);

struct HandPixel {
    int column;
    int row;
    aurora::Rgb band;
};

struct HandFrame {
    const char* name;
    float time;
    int width;
    int height;
    NoiseFill noise0;
    NoiseFill noise1;
    std::vector<HandPixel> pixels;
};

extern const std::vector<HandFrame> kHandFrames;

std::ostream& operator<<(std::ostream& out, const HandFrame& frame);
