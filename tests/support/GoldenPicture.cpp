/*
 * Judges a drawn picture against a stored one, pixel by pixel, and explains a mismatch with files
 * on disk. MatchesGolden drives it: an empty picture fails at once, update mode writes the picture
 * and stops, and otherwise the golden file is loaded and handed to ComparePictures. That function
 * only measures and paints the difference map; the verdict comes from PictureComparison::Within.
 * Environment variables are read at every call, so they select the mode and the failure folder at
 * run time.
 */
#include "support/GoldenPicture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tenfold::harness {
namespace {

constexpr engine::Rgba8 BEYOND_TOLERANCE{255, 0, 255, 255};
constexpr engine::Rgba8 WITHIN_TOLERANCE{255, 220, 0, 255};

// Takes the worst channel, not the sum: (10,20,30,255) against (12,15,30,255) gives 5. Alpha
// counts like a colour.
int ChannelDifference(const engine::Rgba8& a, const engine::Rgba8& b) {
    return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B), std::abs(a.A - b.A)});
}

// Dim enough that the marked pixels stand out, light enough that the scene can still be recognised.
engine::Rgba8 Faded(const engine::Rgba8& pixel) {
    // The weights add up to 10, so grey stays within 0 to 255 and the level below within 40
    // (black) to 103 (white).
    const int grey = (pixel.R * 3 + pixel.G * 6 + pixel.B) / 10;
    const auto level = static_cast<uint8_t>(40 + grey / 4);
    return {level, level, level, 255};
}

// An unset variable and an empty one both come back as an empty string, so callers test only for
// empty.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::filesystem::path FailureFolder() {
    // The quoted name is the run-time variable; the bare one on the next line is the path compiled
    // in, used when the variable is empty.
    const std::string chosen = Environment("TENFOLD_GOLDEN_FAILURES");
    return chosen.empty() ? std::filesystem::path(TENFOLD_GOLDEN_FAILURES) : std::filesystem::path(chosen);
}

std::string SizeOf(const engine::PngImage& image) {
    return std::to_string(image.Width) + "x" + std::to_string(image.Height);
}

::testing::AssertionResult WriteForUpdate(const std::string& folder, const std::string& name,
                                          const engine::PngImage& actual) {
    std::error_code made;
    // The error code overload reports failure without throwing. The code is not read: a folder
    // that could not be made shows up when Save fails.
    std::filesystem::create_directories(folder, made);
    const std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
    std::string error;
    if (!actual.Save(path, &error)) {
        return ::testing::AssertionFailure() << "updating the golden picture " << name << ": " << error;
    }
    return ::testing::AssertionSuccess() << "wrote " << path;
}

} // namespace

PictureComparison ComparePictures(const engine::PngImage& expected, const engine::PngImage& actual,
                                  const PictureTolerance& tolerance) {
    PictureComparison result;
    // An empty actual picture counts as a size mismatch, so two empty pictures do not match.
    result.SameSize = expected.Width == actual.Width && expected.Height == actual.Height && !actual.Empty();
    if (!result.SameSize) {
        return result;
    }
    // Starts as a copy, so a pixel in the map still has its actual colour when Faded reads it
    // through mark.
    result.DifferenceMap = actual;
    for (int y = 0; y < actual.Height; ++y) {
        for (int x = 0; x < actual.Width; ++x) {
            const int difference = ChannelDifference(expected.At(x, y), actual.At(x, y));
            result.LargestChannelDifference = std::max(result.LargestChannelDifference, difference);
            engine::Rgba8& mark = result.DifferenceMap.At(x, y);
            // The limit itself is allowed: with a tolerance of 8, a difference of 8 is painted
            // yellow and 9 is counted and painted magenta.
            if (difference > tolerance.ChannelDifference) {
                ++result.DifferingPixels;
                mark = BEYOND_TOLERANCE;
            } else if (difference > 0) {
                mark = WITHIN_TOLERANCE;
            } else {
                mark = Faded(mark);
            }
        }
    }
    return result;
}

::testing::AssertionResult MatchesGolden(const std::string& name, const engine::PngImage& actual,
                                         const PictureTolerance& tolerance) {
    if (actual.Empty()) {
        return ::testing::AssertionFailure() << "no picture was drawn for " << name;
    }
    const std::string updateFolder = Environment("TENFOLD_GOLDEN_UPDATE");
    // Comes before the golden file is loaded, so a picture that has no golden copy yet can be
    // written too.
    if (!updateFolder.empty()) {
        return WriteForUpdate(updateFolder, name, actual);
    }
    const std::string goldenPath = (std::filesystem::path(TENFOLD_GOLDEN_DIR) / (name + ".png")).string();
    std::string error;
    const engine::PngImage expected = engine::PngImage::Load(goldenPath, &error);
    if (expected.Empty()) {
        return ::testing::AssertionFailure() << "no golden picture for " << name << " (" << error
                                             << "); make it with scripts/update-golden.sh";
    }
    const PictureComparison comparison = ComparePictures(expected, actual, tolerance);
    if (comparison.Within(tolerance)) {
        return ::testing::AssertionSuccess();
    }

    const std::filesystem::path folder = FailureFolder();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::string actualPath = (folder / (name + ".actual.png")).string();
    const std::string diffPath = (folder / (name + ".diff.png")).string();
    const bool actualWritten = actual.Save(actualPath, &error);
    // With different sizes the map was never filled, so no difference image is saved and the
    // message leaves out its line.
    const bool diffWritten = comparison.SameSize && comparison.DifferenceMap.Save(diffPath, &error);

    auto failure = ::testing::AssertionFailure() << name << " differs from " << goldenPath << ": ";
    if (!comparison.SameSize) {
        failure << "the golden picture is " << SizeOf(expected) << ", this one " << SizeOf(actual);
    } else {
        failure << comparison.DifferingPixels << " pixels differ by more than " << tolerance.ChannelDifference
                << " in a channel (at most " << tolerance.DifferingPixels
                << " may; the largest difference is " << comparison.LargestChannelDifference << ")";
    }
    failure << "\n  actual picture:   " << (actualWritten ? actualPath : "not written: " + error);
    if (diffWritten) {
        failure << "\n  difference image: " << diffPath << " (magenta: beyond the tolerance, yellow: within)";
    }
    failure << "\n  if the change is meant, refresh the golden pictures with scripts/update-golden.sh";
    return failure;
}

} // namespace tenfold::harness
