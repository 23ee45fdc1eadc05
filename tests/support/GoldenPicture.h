#pragma once

#include "engine/backend/sdl/PngImage.h"

#include <gtest/gtest.h>

#include <string>

namespace tenfold::harness {

// How far a picture may stray from its golden copy: a pixel differs when any channel is off by more than
// ChannelDifference, and the picture fails when more than DifferingPixels pixels differ. Loose enough for a
// font rasteriser's rounding on another machine, tight enough that a moved or recoloured shape fails.
struct PictureTolerance {
    int ChannelDifference = 8;
    int DifferingPixels = 64;
};

struct PictureComparison {
    bool SameSize = false;
    int DifferingPixels = 0;
    int LargestChannelDifference = 0;
    // The actual picture faded to grey, with pixels beyond the tolerance in magenta and smaller differences
    // in yellow; empty when the sizes differ.
    engine::PngImage DifferenceMap;

    bool Within(const PictureTolerance& tolerance) const {
        return SameSize && DifferingPixels <= tolerance.DifferingPixels;
    }
};

PictureComparison ComparePictures(const engine::PngImage& expected, const engine::PngImage& actual,
                                  const PictureTolerance& tolerance);

// Checks a picture against tests/golden/NAME.png. On a mismatch it writes NAME.actual.png and NAME.diff.png
// to the failure folder (TENFOLD_GOLDEN_FAILURES, else golden-failures in the build folder) and names them
// in the failure. With TENFOLD_GOLDEN_UPDATE=DIR set it writes NAME.png into DIR instead and passes:
// scripts/update-golden.sh uses that to rewrite the golden pictures on purpose.
::testing::AssertionResult MatchesGolden(const std::string& name, const engine::PngImage& actual,
                                         const PictureTolerance& tolerance = {});

} // namespace tenfold::harness
