/*
 * Renders a world into a PNG file through Screenshot and checks the outcome from outside: the file
 * is loaded again with SDL_image and single pixels are compared, or, on failure, the logged error
 * and the absence of a file are checked. Each test writes into its own temporary folder, made in
 * SetUp and removed with its contents in TearDown.
 */
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlTestSupport.h"
#include "engine/core/CoreTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace engine {
namespace {

using sdltest::Near;

// Lets a unique_ptr release the loaded surface, also when an ASSERT leaves the test early.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Works for whatever pixel format the loader chose: the row is found through pitch, which may be
// larger than width times pixel size, and just the bytes of one pixel are copied before SDL
// decodes them by the surface's format. The caller keeps x and y inside the image.
Rgba8 PixelOf(SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
    const int bytes = surface.format->BytesPerPixel;
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * bytes, static_cast<size_t>(bytes));
    Rgba8 out;
    SDL_GetRGBA(pixel, surface.format, &out.R, &out.G, &out.B, &out.A);
    return out;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("tenfold-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path _folder;
};

TEST_F(ScreenshotTest, WritesAReadablePngOfTheScene) {
    World world;
    Node& node = world.CreateNode("Red");
    node.LocalPosition = {2.f, 2.f, 0.f};
    auto& sprite = node.AddComponent<SpriteRenderer>();
    sprite.Shape = SpriteShape::Rect;
    sprite.Tint = sdltest::RED;

    const std::string path = (_folder / "shot.png").string();
    ASSERT_TRUE(Screenshot(world, path, 540, 960));

    const std::unique_ptr<SDL_Surface, SurfaceFree> image(IMG_Load(path.c_str()));
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    // The image is 540 x 960, half the canvas each way, hence the factor 0.5 from canvas point to
    // image pixel.
    const Vec2 red = world.GetCamera().WorldToCanvas(node.LocalPosition) * 0.5f;
    const Vec2 empty = world.GetCamera().WorldToCanvas({-2.f, -2.f}) * 0.5f;
    EXPECT_TRUE(Near(PixelOf(*image, static_cast<int>(red.x), static_cast<int>(red.y)), sdltest::RED));
    EXPECT_TRUE(Near(PixelOf(*image, static_cast<int>(empty.x), static_cast<int>(empty.y)),
                     SdlRendererOptions{}.Background));
}

TEST_F(ScreenshotTest, AnUnwritablePathIsReportedAndNothingIsWritten) {
    World world;
    coretest::ErrorCapture capture;
    // The folder in between is never created, so the file cannot be opened for writing.
    const std::string path = (_folder / "missing-folder" / "shot.png").string();
    EXPECT_FALSE(Screenshot(world, path, 54, 96));
    ASSERT_FALSE(capture.Errors().empty());
    EXPECT_NE(capture.Errors().back().find(path), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));

    // A width of zero is refused as well and must leave no file, although this folder does exist.
    EXPECT_FALSE(Screenshot(world, (_folder / "zero.png").string(), 0, 96));
    EXPECT_FALSE(std::filesystem::exists(_folder / "zero.png"));
}

} // namespace
} // namespace engine
