#include "hand_computed_frames.h"

#include <cmath>

std::vector<float> noiseTexels(NoiseFill fill, int side) {
    std::vector<float> texels;
    texels.reserve(static_cast<std::size_t>(side) * side * 4);
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const int step = fill == NoiseFill::RampAlongS ? i : j;
            const float ramps = fill == NoiseFill::SteepRampAlongT ? static_cast<float>(kSteepRamps) : 1.0f;
            const float along = ramps * (step + 0.5f) / static_cast<float>(side);
            const float red = fill == NoiseFill::MidGrey ? 0.5f : along - std::floor(along);
            texels.insert(texels.end(), {red, 0.0f, 0.0f, 1.0f});
        }
    }
    return texels;
}

std::ostream& operator<<(std::ostream& out, const HandFrame& frame) { return out << frame.name; }

// Each value follows the shader's steps in double precision, for the pixel
// centre P = (column + 0.5, row + 0.5) in an 80 x 60 viewport, uv = P / (80, 60):
//   o = red of texture0 at (0.25 uv.x, 0.25 uv.y + 0.025 t)
//   d = 2 (red of texture1 at (0.25 uv.x, 0.25 uv.y - (0.02 t + 0.02 o))) - 1
//   tent = 1 - |2 (uv.y + 0.1 d) - 1|, exponent = 2 + 0.5 sin(6.31 (0.2 t + 0.25 d))
//   v = tent ^ exponent, x = 1 - 0.75 uv.x, y = 1 - |2 uv.y - 1|
//   band = (0.5 x v, y v, x v)
// with red = fract(coordinate) for a ramp along that coordinate,
// fract(32 t) for the steep ramp and 0.5 for mid grey. The rows below give the steps' values. The pixels are ones where
// no star shows, away from the tent's peak and the textures' wrap seams.
const std::vector<HandFrame> kHandFrames = {
    // Both textures ramp along t, 1003.7 s in, which is no whole number of
    // their scroll periods: o = fract(0.25 uv.y + 25.0925),
    // d = 2 fract(0.25 uv.y - 20.074 - 0.02 o) - 1, and d wraps from near 1
    // to near -1 between the first two pixels.
    {"ramps along t at 1003.7 s",
     1003.7f,
     80,
     60,
     NoiseFill::RampAlongT,
     NoiseFill::RampAlongT,
     {
         // uv (0.068750, 0.241667): o 0.152917, d 0.966717; tent 1 - |2 x 0.338338 - 1| = 0.676677;
         // exponent 1.576840, v 0.540180; x 0.948438, y 0.483333
         {5, 14, {0.256163f, 0.261087f, 0.512327f}},
         // uv (0.506250, 0.375000): o 0.186250, d -0.967950; tent 1 - |2 x 0.278205 - 1| = 0.556410;
         // exponent 2.397613, v 0.245220; x 0.620313, y 0.750000
         {40, 22, {0.076056f, 0.183915f, 0.152113f}},
         // uv (0.893750, 0.508333): o 0.219583, d -0.902617; tent 1 - |2 x 0.418072 - 1| = 0.836143;
         // exponent 2.364314, v 0.655009; x 0.329687, y 0.983333
         {71, 30, {0.107974f, 0.644092f, 0.215948f}},
         // uv (0.231250, 0.641667): o 0.252917, d -0.837283; tent 1 - |2 x 0.557938 - 1| = 0.884123;
         // exponent 2.327149, v 0.750805; x 0.826562, y 0.716667
         {18, 38, {0.310294f, 0.538077f, 0.620588f}},
         // uv (0.781250, 0.775000): o 0.286250, d -0.771950; tent 1 - |2 x 0.697805 - 1| = 0.604390;
         // exponent 2.286512, v 0.316213; x 0.414062, y 0.450000
         {62, 46, {0.065466f, 0.142296f, 0.130932f}},
     }},
    // texture0 ramps along s, texture1 along t, 12.9 s in: o = 0.25 uv.x,
    // d = 2 fract(0.25 uv.y - 0.258 - 0.02 o) - 1.
    {"ramps along s and t at 12.9 s",
     12.9f,
     80,
     60,
     NoiseFill::RampAlongS,
     NoiseFill::RampAlongT,
     {
         // uv (0.043750, 0.341667): o 0.010937, d 0.654396; tent 1 - |2 x 0.407106 - 1| = 0.814213;
         // exponent 1.500278, v 0.734652; x 0.967187, y 0.683333
         {3, 20, {0.355273f, 0.502012f, 0.710547f}},
         // uv (0.381250, 0.458333): o 0.095312, d 0.709354; tent 1 - |2 x 0.529269 - 1| = 0.941463;
         // exponent 1.503598, v 0.913293; x 0.714063, y 0.916667
         {30, 27, {0.326074f, 0.837186f, 0.652148f}},
         // uv (0.656250, 0.558333): o 0.164062, d 0.756604; tent 1 - |2 x 0.633994 - 1| = 0.732012;
         // exponent 1.509436, v 0.624452; x 0.507812, y 0.883333
         {52, 33, {0.158552f, 0.551600f, 0.317105f}},
         // uv (0.968750, 0.675000): o 0.242188, d 0.811813; tent 1 - |2 x 0.756181 - 1| = 0.487637;
         // exponent 1.519704, v 0.335737; x 0.273438, y 0.650000
         {77, 40, {0.045902f, 0.218229f, 0.091803f}},
         // uv (0.156250, 0.741667): o 0.039062, d 0.853271; tent 1 - |2 x 0.826994 - 1| = 0.346013;
         // exponent 1.529814, v 0.197195; x 0.882812, y 0.516667
         {12, 44, {0.087043f, 0.101884f, 0.174086f}},
     }},
    // texture0 mid grey, texture1 ramps along s, 3.3 s in: o = 0.5,
    // d = 2 (0.25 uv.x) - 1.
    {"mid grey and a ramp along s at 3.3 s",
     3.3f,
     80,
     60,
     NoiseFill::MidGrey,
     NoiseFill::RampAlongS,
     {
         // uv (0.006250, 0.275000): o 0.500000, d -0.996875; tent 1 - |2 x 0.175313 - 1| = 0.350625;
         // exponent 2.261157, v 0.093501; x 0.995313, y 0.550000
         {0, 16, {0.046532f, 0.051426f, 0.093063f}},
         // uv (0.318750, 0.408333): o 0.500000, d -0.840625; tent 1 - |2 x 0.324271 - 1| = 0.648542;
         // exponent 2.149230, v 0.394286; x 0.760938, y 0.816667
         {25, 24, {0.150013f, 0.322000f, 0.300027f}},
         // uv (0.631250, 0.525000): o 0.500000, d -0.684375; tent 1 - |2 x 0.456563 - 1| = 0.913125;
         // exponent 2.028282, v 0.831657; x 0.526563, y 0.950000
         {50, 31, {0.218960f, 0.790074f, 0.437919f}},
         // uv (0.993750, 0.608333): o 0.500000, d -0.503125; tent 1 - |2 x 0.558021 - 1| = 0.883958;
         // exponent 1.886339, v 0.792414; x 0.254687, y 0.783333
         {79, 36, {0.100909f, 0.620724f, 0.201818f}},
         // uv (0.831250, 0.708333): o 0.500000, d -0.584375; tent 1 - |2 x 0.649896 - 1| = 0.700208;
         // exponent 1.949508, v 0.499194; x 0.376562, y 0.583333
         {66, 42, {0.093989f, 0.291196f, 0.187978f}},
     }},
    // texture0 ramps along t, texture1 is the steep ramp, 21.3 s in:
    // o = fract(0.25 uv.y + 0.5325), d = 2 fract(32 (0.25 uv.y - 0.426 - 0.02 o)) - 1.
    // The coupling 0.02 o moves d by 0.7 to 1 here: read as 0.025 o, it
    // moves the green of the pixels below by 6 to 23 levels.
    {"ramp along t and a steep ramp at 21.3 s",
     21.3f,
     80,
     60,
     NoiseFill::RampAlongT,
     NoiseFill::SteepRampAlongT,
     {
         // uv (0.056250, 0.308333): o 0.609583, d -0.110933; tent 1 - |2 x 0.297240 - 1| = 0.594480;
         // exponent 2.499999, v 0.272485; x 0.957812, y 0.616667
         {4, 18, {0.130495f, 0.168033f, 0.260990f}},
         // uv (0.268750, 0.408333): o 0.634583, d -0.542933; tent 1 - |2 x 0.354040 - 1| = 0.708080;
         // exponent 2.388970, v 0.438380; x 0.798438, y 0.816667
         {21, 24, {0.175010f, 0.358011f, 0.350019f}},
         // uv (0.706250, 0.591667): o 0.680417, d 0.331733; tent 1 - |2 x 0.624840 - 1| = 0.750320;
         // exponent 2.382301, v 0.504429; x 0.470312, y 0.816667
         {56, 35, {0.118620f, 0.411950f, 0.237239f}},
         // uv (0.918750, 0.691667): o 0.705417, d -0.100267; tent 1 - |2 x 0.681640 - 1| = 0.636720;
         // exponent 2.499911, v 0.323511; x 0.310938, y 0.616667
         {73, 41, {0.050296f, 0.199498f, 0.100592f}},
         // uv (0.568750, 0.458333): o 0.647083, d 0.241067; tent 1 - |2 x 0.482440 - 1| = 0.964880;
         // exponent 2.424331, v 0.916976; x 0.573438, y 0.916667
         {45, 27, {0.262914f, 0.840562f, 0.525829f}},
     }},
};
