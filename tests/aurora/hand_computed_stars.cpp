#include "hand_computed_stars.h"

// The hash multiplies a sine by 43758.5453, so its value hangs on every bit
// of the sine's argument: these follow the formula in 32-bit floats, as the
// shader computes it. Each constant, product and sum is rounded to the
// nearest float, the sine is that of the float argument rounded to a float,
// and the scaled sine is rounded to a float (steps of 0.002 to 0.004 near
// 43758) before fract. The rows give the argument, sine and scaled sine.
const std::vector<HandStarHash> kHandStarHashes = {
    // 45.611401, sin 0.998300612, 43684.183594 | 50.648800, sin 0.373999208, 16365.662109
    {0.5f, 0.5f, 0.183594f, 0.662109f},
    // 2900.086426, sin -0.386106014, -16895.437500 | 2748.059082, sin 0.740954041, 32423.072266
    {21.5f, 33.5f, 0.562500f, 0.072266f},
    // 1529.390625, sin 0.535413563, 23428.919922 | 3430.129395, sin -0.470434576, -20585.533203
    {54.5f, 10.5f, 0.919922f, 0.466797f},
    // a star that shows: r.x and r.y both near 1
    // 3732.610352, sin 0.387832701, 16970.996094 | 5089.480957, sin 0.100687310, 4405.930176
    {61.5f, 37.5f, 0.996094f, 0.930176f},
    // 36431.742188, sin 0.965619564, 42254.109375 | 51476.062500, sin -0.875693858, -38319.089844
    {639.5f, 359.5f, 0.109375f, 0.910156f},
    // 109386.445312, sin 0.620431542, 27149.183594 | 154529.484375, sin 0.734500408, 32140.669922
    {1919.5f, 1079.5f, 0.183594f, 0.669922f},
};

// The twinkle's argument, its wave 0.5 sin + 0.5 and r.y^4 for each row.
const std::vector<HandTwinkle> kHandTwinkles = {
    // (2.5 x 0 + 60) 0.930176 = 55.810547; wave 0.163550, r.y^4 0.748618
    {0.93017578125f, 0.0f, 0.1224368f},
    // 58.833618; wave 0.877824
    {0.93017578125f, 1.3f, 0.6571545f},
    // 73.251343; wave 0.080699
    {0.93017578125f, 7.5f, 0.0604127f},
    // 2389.854126; wave 0.891005
    {0.93017578125f, 1003.7f, 0.6670219f},
    // (2.5 x 2 + 60) 0.5 = 32.5; wave 0.941935, r.y^4 0.0625
    {0.5f, 2.0f, 0.0588710f},
    // 11.923828; wave 0.200384, r.y^4 0.000027
    {0.072265625f, 42.0f, 0.0000055f},
};

// The star of pixel (61.5, 37.5): r = (0.996094, 0.930176); s = 0.96 r.x + 0.04 w.
const std::vector<HandStarLight> kHandStarLights = {
    // w 0.1224368, s 0.9611475, s^70 0.0624169
    {0.99609375f, 0.93017578125f, 0.0f, 0.0f, 0.0624169f},
    // w 0.6571545, s 0.9825362, s^70 0.2913389, times 0.75
    {0.99609375f, 0.93017578125f, 1.3f, 0.25f, 0.2185042f},
    // w 0.0604127, s 0.9586665, s^70 0.0520869
    {0.99609375f, 0.93017578125f, 7.5f, 0.0f, 0.0520869f},
    // w 0.6670219, s 0.9829309, s^70 0.2996460, times 0.1
    {0.99609375f, 0.93017578125f, 1003.7f, 0.9f, 0.0299646f},
    // w 0.1134263, s 0.9607871, s^70 0.0607995, times 0: no star where the band is full
    {0.99609375f, 0.93017578125f, 2.0f, 1.0f, 0.0f},
};
