// The aurora's star term worked out by hand from its formula at chosen
// pixels and times: the hash, the twinkle and the light a star adds.
#pragma once

#include <vector>

// r = (fract(43758.5453 sin(12.9898 P.x + 78.2330 P.y)),
//      fract(43758.5453 sin(53.7842 P.x + 47.5134 P.y))) at the pixel centre P.
struct HandStarHash {
    float x;
    float y;
    float hashX;
    float hashY;
};

// w = (0.5 sin((2.5 t + 60) r.y) + 0.5) r.y^4.
struct HandTwinkle {
    float hashY;
    float time;
    float twinkle;
};

// mix(r.x, w, 0.04)^70 (1 - v).
struct HandStarLight {
    float hashX;
    float hashY;
    float time;
    float band;
    float light;
};

extern const std::vector<HandStarHash> kHandStarHashes;
extern const std::vector<HandTwinkle> kHandTwinkles;
extern const std::vector<HandStarLight> kHandStarLights;
