/*
 * Sorts each pixel into star or band by putting both the GPU levels and the reference's own
 * quantised colour through liftedAboveBand against the reference band colour. Star pixels are only
 * counted: as stars, as shared stars, and as bright stars whose green is compared. All other
 * pixels add their per-channel level difference to the band figures. The shares are computed once
 * at the end, and the three predicates then judge the resulting figures against the header's
 * limits.
 */
#include "frame_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool liftedAboveBand(int red, int green, int blue, const aurora::Rgb& band) {
    const int levels[3] = {red, green, blue};
    const int bandLevels[3] = {aurora::framebufferLevel(band.red), aurora::framebufferLevel(band.green),
                               aurora::framebufferLevel(band.blue)};
    int lowest = 255;
    int highest = 0;
    for (int c = 0; c < 3; ++c) {
        const int lift = levels[c] - bandLevels[c];
        // A single channel that is not at least one level above the band rules the pixel out.
        if (lift < 1) return false;
        // A channel at full brightness may have been cut short.
        if (levels[c] == 255) continue;
        lowest = std::min(lowest, lift);
        highest = std::max(highest, lift);
    }
    // Lifts of 20, 21 and 23 levels (spread 3) are not a star. If all three channels are at 255,
    // lowest stays 255 and highest stays 0, so the pixel counts as lifted.
    return highest - lowest <= kStarLiftSpread || highest == 0;
}

FrameComparison compareFrame(const Frame& frame, const std::vector<aurora::AuroraPixel>& reference) {
    FrameComparison result;
    long long stars = 0;
    long long referenceStars = 0;
    long long sharedStars = 0;
    long long brightStars = 0;
    long long brightMismatches = 0;
    double differenceSum = 0.0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const aurora::AuroraPixel& expected = reference[i];
        const std::uint8_t* levels = &frame.rgba[i * 4];
        const int referenceGreen = aurora::framebufferLevel(expected.colour.green);
        // The reference's star is judged by the same test on its colour quantised to framebuffer
        // levels, so both sides are read in the same way.
        const bool referenceStar =
            liftedAboveBand(aurora::framebufferLevel(expected.colour.red), referenceGreen,
                            aurora::framebufferLevel(expected.colour.blue), expected.band);
        if (referenceStar) ++referenceStars;
        if (liftedAboveBand(levels[0], levels[1], levels[2], expected.band)) {
            ++stars;
            if (referenceStar) {
                ++sharedStars;
                // A star is bright when the reference green sits at least 6 levels above the
                // band's green. Its GPU green then mismatches when it is 2 or more levels away
                // from the reference green.
                if (referenceGreen - aurora::framebufferLevel(expected.band.green) >= kBrightStarLift) {
                    ++brightStars;
                    if (std::abs(levels[1] - referenceGreen) >= kBrightStarMismatchLevels) ++brightMismatches;
                }
            }
            // Star pixels never add to the band difference or to bandPixels.
            continue;
        }
        const float band[3] = {expected.band.red, expected.band.green, expected.band.blue};
        for (int c = 0; c < 3; ++c) {
            const int difference = std::abs(levels[c] - aurora::framebufferLevel(band[c]));
            differenceSum += difference;
            result.bandMaxDifference = std::max(result.bandMaxDifference, difference);
        }
        ++result.bandPixels;
    }
    const double pixels = static_cast<double>(reference.size());
    result.bandMeanDifference = result.bandPixels == 0 ? 0.0 : differenceSum / (3.0 * result.bandPixels);
    result.starShare = static_cast<double>(stars) / pixels;
    result.referenceStarShare = static_cast<double>(referenceStars) / pixels;
    // With no GPU stars, agreement is 0, which fails kMinStarAgreement.
    result.starAgreement = stars == 0 ? 0.0 : static_cast<double>(sharedStars) / static_cast<double>(stars);
    result.brightStarMismatch =
        brightStars == 0 ? 1.0 : static_cast<double>(brightMismatches) / static_cast<double>(brightStars);
    return result;
}

bool bandMatchesReference(const FrameComparison& comparison) {
    // A mean of 0 from zero band pixels is rejected here by the bandPixels check.
    return comparison.bandPixels > 0 && comparison.bandMeanDifference <= kMaxMeanDifference &&
           comparison.bandMaxDifference <= kMaxDifference;
}

bool matchesReference(const FrameComparison& comparison) {
    return bandMatchesReference(comparison) &&
           std::fabs(comparison.starShare - comparison.referenceStarShare) <=
               kStarShareMargin * comparison.referenceStarShare;
}

bool llvmpipeStarsMatchReference(const FrameComparison& comparison) {
    return comparison.starAgreement >= kMinStarAgreement && comparison.brightStarMismatch <= kMaxBrightStarMismatch;
}

std::ostream& operator<<(std::ostream& out, const FrameComparison& comparison) {
    return out << "band pixels " << comparison.bandPixels << ", band mean " << comparison.bandMeanDifference
               << ", band max " << comparison.bandMaxDifference << ", stars " << comparison.starShare
               << " against " << comparison.referenceStarShare << ", star agreement " << comparison.starAgreement
               << ", bright star mismatch " << comparison.brightStarMismatch;
}
