// The frame rate in the top left corner of the picture ("FPS: 29.9"), white
// on a black box, as a hack shows it when started with -fps. The figure is
// the frames drawn over about the last second.
#pragma once

class FrameRateOverlay {
public:
    // Counts a frame that started at `seconds` (monotonic) and draws the box
    // over the picture of a surface `height` pixels high.
    void draw(double seconds, int height);

private:
    double countStart_ = -1.0;
    int framesCounted_ = 0;
    double framesPerSecond_ = -1.0;
};
