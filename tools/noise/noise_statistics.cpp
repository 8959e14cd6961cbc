/*
 * Measures one 8-bit channel of a texture, given as rows of `width` values. measureNoise first
 * checks the size, then builds a 256-level histogram and the sum in one pass and the population
 * variance in a second. The histogram alone yields the extremes, percentiles, largest level share
 * and spike ratio. The raw rows yield the spatial figures: neighbour difference, half-correlation
 * distance and wrap-edge difference.
 */
#include "noise_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace noise {
namespace {

// The smallest value that at least `share` of all values do not exceed.
int percentile(const std::array<long long, 256>& histogram, long long count, double share) {
    // Walks the cumulative count up to share × count. Example: 3 values at level 10, 4 at 20 and 3
    // at 30 with share 0.5 give wanted 5; seen is 3 after level 10 and 7 after level 20, so the
    // result is 20.
    const double wanted = share * static_cast<double>(count);
    long long seen = 0;
    for (int value = 0; value < 256; ++value) {
        seen += histogram[value];
        if (static_cast<double>(seen) >= wanted) return value;
    }
    return 255;
}

double meanNeighbourDifference(const std::vector<std::uint8_t>& values, int width, int height) {
    long long sum = 0;
    long long pairs = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int value = values[static_cast<std::size_t>(y) * width + x];
            // Each pixel is paired only with its right and lower neighbours, so every adjacent
            // pair counts once and no pair crosses a wrap edge.
            if (x + 1 < width) {
                sum += std::abs(value - values[static_cast<std::size_t>(y) * width + x + 1]);
                ++pairs;
            }
            if (y + 1 < height) {
                sum += std::abs(value - values[static_cast<std::size_t>(y + 1) * width + x]);
                ++pairs;
            }
        }
    }
    // A 1 × 1 image has no pairs and gives 0.
    return pairs == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(pairs);
}

// Correlation of values with the ones `offset` pixels to the right and below.
double correlationAt(const std::vector<double>& centred, int width, int height, int offset, double variance) {
    double sum = 0.0;
    long long pairs = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double value = centred[static_cast<std::size_t>(y) * width + x];
            if (x + offset < width) {
                sum += value * centred[static_cast<std::size_t>(y) * width + x + offset];
                ++pairs;
            }
            if (y + offset < height) {
                sum += value * centred[static_cast<std::size_t>(y + offset) * width + x];
                ++pairs;
            }
        }
    }
    // The mean product is divided by the whole image's variance; a flat image (variance 0) gives
    // 0.
    return pairs == 0 || variance == 0.0 ? 0.0 : sum / static_cast<double>(pairs) / variance;
}

double halfCorrelationDistance(const std::vector<std::uint8_t>& values, int width, int height, double mean,
                               double variance) {
    std::vector<double> centred(values.size());
    std::transform(values.begin(), values.end(), centred.begin(), [mean](std::uint8_t v) { return v - mean; });
    // At offset 0 a value correlates fully with itself.
    double previous = 1.0;
    for (int offset = 1; offset < std::max(width, height); ++offset) {
        const double correlation = correlationAt(centred, width, height, offset, variance);
        // Interpolates linearly between the previous offset and this one. Example: 0.7 at offset 2
        // and 0.4 at offset 3 give 2 + 0.2 / 0.3 ≈ 2.67.
        if (correlation <= 0.5) return offset - 1 + (previous - 0.5) / (previous - correlation);
        previous = correlation;
    }
    // The correlation never fell to one half within the image.
    return std::max(width, height);
}

double wrapEdgeDifference(const std::vector<std::uint8_t>& values, int width, int height) {
    long long sum = 0;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        // The bytes are promoted to int, so the difference may be negative before abs. The total
        // is divided by width + height, one term per row and one per column.
        sum += std::abs(values[row + width - 1] - values[row]);
    }
    const std::size_t lastRow = static_cast<std::size_t>(height - 1) * width;
    for (int x = 0; x < width; ++x) sum += std::abs(values[lastRow + x] - values[x]);
    return static_cast<double>(sum) / static_cast<double>(width + height);
}

double largestLevelSpike(const std::array<long long, 256>& histogram, long long count) {
    double largest = 0.0;
    for (int level = 0; level < 256; ++level) {
        // Rare levels are skipped so that sparse tails cannot show as spikes.
        if (static_cast<double>(histogram[level]) < kSpikeFloor * static_cast<double>(count)) continue;
        long long around = 0;
        int levels = 0;
        for (int other = std::max(0, level - kSpikeReach); other <= std::min(255, level + kSpikeReach); ++other) {
            if (other == level) continue;
            around += histogram[other];
            ++levels;
        }
        // Between 4 neighbours (at level 0 or 255) and 8 (inside the range) are averaged; empty
        // surroundings mark an isolated level as an infinite spike.
        const double meanAround = static_cast<double>(around) / levels;
        largest = std::max(largest, meanAround == 0.0 ? HUGE_VAL : static_cast<double>(histogram[level]) / meanAround);
    }
    return largest;
}

}  // namespace

double NoiseStatistics::largestShareOverBellPeak() const {
    // A normal distribution's peak density is 1 / (sd·√(2π)). Example: sd 40 gives a peak of about
    // 0.00997, so a share of 0.01 gives about 1.0.
    return largestLevelShare * standardDeviation * std::sqrt(2.0 * M_PI);
}

NoiseStatistics measureNoise(const std::vector<std::uint8_t>& values, int width, int height) {
    NoiseStatistics figures;
    // Mismatched sizes return the all-zero defaults.
    if (width <= 0 || height <= 0 || values.size() != static_cast<std::size_t>(width) * height) return figures;
    std::array<long long, 256> histogram{};
    double sum = 0.0;
    for (std::uint8_t value : values) {
        ++histogram[value];
        sum += value;
    }
    const long long count = static_cast<long long>(values.size());
    figures.mean = sum / static_cast<double>(count);
    double squares = 0.0;
    for (std::uint8_t value : values) squares += (value - figures.mean) * (value - figures.mean);
    const double variance = squares / static_cast<double>(count);
    figures.standardDeviation = std::sqrt(variance);
    // Starting at 255 lets the first non-empty level lower the minimum; the maximum ends at the
    // last non-empty level.
    figures.minimum = 255;
    for (int value = 0; value < 256; ++value) {
        if (histogram[value] == 0) continue;
        figures.minimum = std::min(figures.minimum, value);
        figures.maximum = value;
    }
    figures.median = percentile(histogram, count, 0.5);
    figures.percentile5 = percentile(histogram, count, 0.05);
    figures.percentile95 = percentile(histogram, count, 0.95);
    figures.neighbourDifference = meanNeighbourDifference(values, width, height);
    figures.halfCorrelationDistance = halfCorrelationDistance(values, width, height, figures.mean, variance);
    figures.wrapEdgeDifference = wrapEdgeDifference(values, width, height);
    figures.largestLevelShare =
        static_cast<double>(*std::max_element(histogram.begin(), histogram.end())) / static_cast<double>(count);
    figures.largestLevelSpike = largestLevelSpike(histogram, count);
    return figures;
}

}  // namespace noise
