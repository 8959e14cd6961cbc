#pragma once

// One-time scene setup; needs the window's context and the entry points.
void setupScene();
// The per-frame update (the time from the library's clock) and render,
// before the buffers are swapped.
void updateFrame();
// The time from the library's clock, without drawing; every window drawn with
// renderFrame after it shows that moment.
void updateTime();
// Draws the moment of the last update at the surface size.
void renderFrame();
