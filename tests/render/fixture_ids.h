// Ids of the resources in fixtures.rc.
#pragma once

// These are shader and text resources, followed by the quad model and material at 3010–3011.
constexpr int kQuadVertexShader = 3001;
constexpr int kQuadFragmentShader = 3002;
constexpr int kBrokenVertexShader = 3003;
constexpr int kBrokenFragmentShader = 3004;
constexpr int kTextStartingWithMarker = 3005;
constexpr int kTextWithTwoMarkers = 3006;
constexpr int kTextWithoutMarker = 3007;
constexpr int kQuadModel = 3010;
constexpr int kQuadMaterial = 3011;
// Bitmap fixtures follow.
constexpr int kPicture24Bit = 3101;
constexpr int kPicture8Bit = 3102;
constexpr int kPadded24Bit = 3103;
constexpr int kPadded8Bit = 3104;
// The tests treat this id as having no resource behind it.
constexpr int kMissingResource = 3999;
