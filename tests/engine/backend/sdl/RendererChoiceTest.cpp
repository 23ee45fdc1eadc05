/*
 * Checks the decisions behind picking a renderer: reading a choice from its name, telling from a
 * GL renderer's name whether it draws on the CPU, and judging whether a GPU is worth looking for.
 * The last test works on a temporary directory and an environment variable of the process, and
 * clears both before and after its checks.
 */
#include "engine/backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

TEST(RendererChoiceTest, NamesRoundTripAndOthersAreRefused) {
    for (const RendererChoice choice :
         {RendererChoice::Auto, RendererChoice::Software, RendererChoice::Accelerated}) {
        EXPECT_EQ(ParseRendererChoice(RendererChoiceName(choice)), choice);
    }
    EXPECT_FALSE(ParseRendererChoice("gpu").has_value());
    EXPECT_FALSE(ParseRendererChoice("").has_value());
}

TEST(RendererChoiceTest, GlRenderersThatRunOnTheCpuAreKnownByName) {
    // The AMD name contains "LLVM" just as the llvmpipe one does, yet must count as hardware, so
    // that word alone cannot decide.
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"software", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"opengl", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSoftwareRasteriser(c.name), c.software) << c.name;
    }
}

TEST(RendererChoiceTest, AutoLooksForAGpuOnlyWhereTheVideoDriverHasGl) {
    // The process id keeps test processes that run at once out of each other's directory.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tenfold-renderer-choice-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "dri");
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
    EXPECT_FALSE(MayHaveGpu("x11", root.string())); // no device node
    // An ordinary file stands in for the device node, so no graphics hardware is needed.
    std::ofstream(root / "dri" / "renderD128").put('\n');
    EXPECT_TRUE(MayHaveGpu("x11", root.string()));
    EXPECT_TRUE(MayHaveGpu("wayland", root.string()));
    EXPECT_FALSE(MayHaveGpu("dummy", root.string()));
    EXPECT_FALSE(MayHaveGpu("", root.string()));
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    EXPECT_FALSE(MayHaveGpu("x11", root.string()));
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace engine
