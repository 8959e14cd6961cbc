#pragma once

#include <cstdint>
#include <vector>

namespace noise {

// Figures that describe a noise texture's channel (values 0 to 255, rows of
// `width` values).
struct NoiseStatistics {
    int minimum = 0;
    int maximum = 0;
    double mean = 0.0;
    double standardDeviation = 0.0;
    int median = 0;
    int percentile5 = 0;
    int percentile95 = 0;
    // Mean absolute difference of horizontally and vertically adjacent values
    // inside the image.
    double neighbourDifference = 0.0;
    // Offset in pixels at which the correlation of a value with its
    // horizontal and vertical neighbours at that offset falls to one half.
    double halfCorrelationDistance = 0.0;
    // Mean absolute difference across the wrap edges (last column against the
    // first, last row against the first).
    double wrapEdgeDifference = 0.0;
    // The largest share of all values that a single level holds.
    double largestLevelShare = 0.0;
    // The largest ratio of a level's count to the mean count of the levels
    // within kSpikeReach of it, over levels holding at least kSpikeFloor of
    // all values: 1 for a smooth histogram, large for a spike.
    double largestLevelSpike = 0.0;

    double wrapEdgeRatio() const { return wrapEdgeDifference / neighbourDifference; }
    // The largest level share against the share that the most likely level
    // of a normal distribution with the same standard deviation holds.
    double largestShareOverBellPeak() const;
};

constexpr int kSpikeReach = 4;
constexpr double kSpikeFloor = 0.001;

NoiseStatistics measureNoise(const std::vector<std::uint8_t>& values, int width, int height);

}  // namespace noise
