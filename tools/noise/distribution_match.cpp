#include "distribution_match.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace noise {
namespace {

// Evenly spread ranks at which the bell curve's moments are taken.
constexpr int kMomentSamples = 2000;

// The share of a standard normal distribution below `score`.
double normalShare(double score) { return 0.5 * std::erfc(-score / std::sqrt(2.0)); }

// The score below which a standard normal distribution has `share`.
double normalScore(double share) {
    double low = -40.0;
    double high = 40.0;
    for (int i = 0; i < 100 && high - low > 1e-12; ++i) {
        const double middle = (low + high) / 2.0;
        (normalShare(middle) < share ? low : high) = middle;
    }
    return (low + high) / 2.0;
}

struct Knot {
    double position;
    double value;
};
using Knots = std::array<Knot, 7>;

// The target's points at the given positions of the 0, 5, 25, 50, 75, 95 and
// 100 % ranks.
Knots knotsAt(const std::array<double, 7>& positions, const TargetDistribution& t, double quartile1,
              double quartile3) {
    const double values[7] = {t.minimum, t.percentile5, quartile1, t.median, quartile3, t.percentile95, t.maximum};
    Knots knots{};
    for (std::size_t i = 0; i < knots.size(); ++i) knots[i] = {positions[i], values[i]};
    return knots;
}

// The level as a straight line between the target's points over the share of
// ranks below a value. Its histogram is flat between the points and jumps at
// them.
class LinearQuantileCurve {
public:
    LinearQuantileCurve(const TargetDistribution& t, double quartile1, double quartile3, std::size_t)
        : knots_(knotsAt({0.0, 0.05, 0.25, 0.5, 0.75, 0.95, 1.0}, t, quartile1, quartile3)) {}

    static constexpr double kQuartileStep = 0.05;

    static double position(double share, std::size_t) { return share; }

    // Mean and standard deviation of a value drawn through the curve at a
    // uniformly random share.
    void moments(double& mean, double& deviation) const {
        double first = 0.0;
        double second = 0.0;
        for (std::size_t i = 1; i < knots_.size(); ++i) {
            const double width = knots_[i].position - knots_[i - 1].position;
            const double a = knots_[i - 1].value;
            const double b = knots_[i].value;
            first += width * (a + b) / 2.0;
            second += width * (a * a + a * b + b * b) / 3.0;
        }
        mean = first;
        deviation = std::sqrt(std::max(0.0, second - first * first));
    }

    double valueAt(double share) const {
        std::size_t i = 1;
        while (i + 1 < knots_.size() && share > knots_[i].position) ++i;
        const Knot& low = knots_[i - 1];
        const Knot& high = knots_[i];
        return low.value + (high.value - low.value) * (share - low.position) / (high.position - low.position);
    }

private:
    Knots knots_;
};

// The level as a monotone cubic (Fritsch-Carlson) through the target's points
// over the normal score of a value's rank, from the lowest rank of `count` to
// the highest. Its slope changes smoothly, so its histogram has no steps or
// spikes, and it is bell-like where the slope grows towards the ends.
class BellQuantileCurve {
public:
    BellQuantileCurve(const TargetDistribution& t, double quartile1, double quartile3, std::size_t count)
        : knots_(knotsAt(scores(count), t, quartile1, quartile3)) {
        std::array<double, 6> secants{};
        for (std::size_t i = 0; i < secants.size(); ++i) {
            secants[i] = (knots_[i + 1].value - knots_[i].value) / (knots_[i + 1].position - knots_[i].position);
        }
        slopes_.front() = secants.front();
        slopes_.back() = secants.back();
        for (std::size_t i = 1; i < secants.size(); ++i) {
            slopes_[i] = secants[i - 1] * secants[i] <= 0.0 ? 0.0 : (secants[i - 1] + secants[i]) / 2.0;
        }
        for (std::size_t i = 0; i < secants.size(); ++i) {
            if (secants[i] == 0.0) {
                slopes_[i] = slopes_[i + 1] = 0.0;
                continue;
            }
            const double a = slopes_[i] / secants[i];
            const double b = slopes_[i + 1] / secants[i];
            const double length = std::hypot(a, b);
            if (length > 3.0) {
                slopes_[i] = 3.0 * a / length * secants[i];
                slopes_[i + 1] = 3.0 * b / length * secants[i];
            }
        }
    }

    static constexpr double kQuartileStep = 0.25;

    // The lowest and the highest of `count` ranks sit at the ends of the curve.
    static double position(double share, std::size_t count) {
        const double extreme = 0.5 / static_cast<double>(count);
        return normalScore(std::clamp(share, extreme, 1.0 - extreme));
    }

    double valueAt(double score) const {
        std::size_t i = 0;
        while (i + 2 < knots_.size() && score > knots_[i + 1].position) ++i;
        const double width = knots_[i + 1].position - knots_[i].position;
        const double u = (score - knots_[i].position) / width;
        const double u2 = u * u;
        const double u3 = u2 * u;
        return (2 * u3 - 3 * u2 + 1) * knots_[i].value + (u3 - 2 * u2 + u) * width * slopes_[i] +
               (-2 * u3 + 3 * u2) * knots_[i + 1].value + (u3 - u2) * width * slopes_[i + 1];
    }

    // Mean and standard deviation of the levels over evenly spread ranks.
    void moments(double& mean, double& deviation) const {
        static const std::vector<double> samples = [] {
            std::vector<double> scores(kMomentSamples);
            for (int i = 0; i < kMomentSamples; ++i) scores[i] = normalScore((i + 0.5) / kMomentSamples);
            return scores;
        }();
        double first = 0.0;
        double second = 0.0;
        for (double score : samples) {
            const double value = valueAt(score);
            first += value;
            second += value * value;
        }
        mean = first / kMomentSamples;
        deviation = std::sqrt(std::max(0.0, second / kMomentSamples - mean * mean));
    }

private:
    static std::array<double, 7> scores(std::size_t count) {
        const double extreme = position(0.0, count);
        return {extreme, normalScore(0.05), normalScore(0.25), 0.0, normalScore(0.75), normalScore(0.95), -extreme};
    }

    Knots knots_;
    std::array<double, 7> slopes_{};
};

// The curve through the target's points whose two quartiles give the target's
// mean and standard deviation over `count` ranks.
template <typename Curve>
Curve fitCurve(const TargetDistribution& target, std::size_t count) {
    double bestQuartile1 = target.percentile5;
    double bestQuartile3 = target.median;
    double bestError = 1e300;
    for (double q1 = target.percentile5; q1 <= target.median; q1 += Curve::kQuartileStep) {
        for (double q3 = target.median; q3 <= target.percentile95; q3 += Curve::kQuartileStep) {
            double mean = 0.0;
            double deviation = 0.0;
            Curve(target, q1, q3, count).moments(mean, deviation);
            const double error = std::pow(mean - target.mean, 2) + std::pow(deviation - target.standardDeviation, 2);
            if (error < bestError) {
                bestError = error;
                bestQuartile1 = q1;
                bestQuartile3 = q3;
            }
        }
    }
    return Curve(target, bestQuartile1, bestQuartile3, count);
}

template <typename Curve>
std::vector<float> matchWith(const std::vector<float>& field, const TargetDistribution& target) {
    const Curve curve = fitCurve<Curve>(target, field.size());
    std::vector<std::size_t> order(field.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return field[a] < field[b]; });
    std::vector<float> levels(field.size());
    const double count = static_cast<double>(field.size());
    for (std::size_t first = 0; first < order.size();) {
        std::size_t end = first + 1;
        while (end < order.size() && field[order[end]] == field[order[first]]) ++end;
        const double middleRank = (static_cast<double>(first) + static_cast<double>(end)) / 2.0;
        const float level = static_cast<float>(curve.valueAt(Curve::position(middleRank / count, field.size())));
        for (std::size_t rank = first; rank < end; ++rank) levels[order[rank]] = level;
        first = end;
    }
    return levels;
}

}  // namespace

std::vector<float> matchDistribution(const std::vector<float>& field, const TargetDistribution& target,
                                     ToneCurve curve) {
    if (field.empty()) return {};
    return curve == ToneCurve::Bell ? matchWith<BellQuantileCurve>(field, target)
                                    : matchWith<LinearQuantileCurve>(field, target);
}

}  // namespace noise
