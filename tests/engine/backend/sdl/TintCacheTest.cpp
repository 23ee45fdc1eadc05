#include "engine/backend/sdl/TintCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr int SIDE = 160;
constexpr size_t COPY_BYTES = size_t{4} * SIDE * SIDE;
constexpr size_t BUDGET = size_t{2} << 20;

// A software renderer drawing into a surface, and a white source texture to tint.
class TintCacheTest : public ::testing::Test {
protected:
    TintCacheTest()
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          _renderer(SDL_CreateSoftwareRenderer(_surface.get())),
          _source(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, SIDE,
                                    SIDE)),
          _cache(_renderer.get()) {}

    SDL_Texture* Copy(uint8_t alpha, uint8_t red = 255) {
        return _cache.Get(_source.get(), {0, 0, SIDE, SIDE}, SIDE, SIDE, SDL_FLIP_NONE,
                          SDL_Color{red, 255, 255, alpha});
    }

    SurfaceHandle _surface;
    RendererHandle _renderer;
    TextureHandle _source;
    TintCache _cache;
};

TEST_F(TintCacheTest, AFadeDrawnBesideASteadyCopyStaysWithinTheBudgetAndNeverRemakesTheSteadyOne) {
    ASSERT_NE(_source, nullptr);
    for (int frame = 0; frame < 200; ++frame) {
        ASSERT_NE(Copy(255, 0), nullptr);
        ASSERT_NE(Copy(static_cast<uint8_t>(frame)), nullptr) << "frame " << frame;
        EXPECT_LE(_cache.Bytes(), BUDGET) << "frame " << frame;
        _cache.EndFrame();
    }
    // One copy for the steady look, one per fade step; none made twice.
    EXPECT_EQ(_cache.Uploads(), 201);
}

TEST_F(TintCacheTest, CopiesDrawnInTheCurrentFrameAreKeptPastTheBudget) {
    ASSERT_NE(_source, nullptr);
    constexpr int COPIES = static_cast<int>(BUDGET / COPY_BYTES) + 10;
    std::vector<SDL_Texture*> drawn;
    for (int i = 0; i < COPIES; ++i) {
        drawn.push_back(Copy(static_cast<uint8_t>(i)));
        ASSERT_NE(drawn.back(), nullptr);
    }
    for (int i = 0; i < COPIES; ++i) {
        EXPECT_EQ(Copy(static_cast<uint8_t>(i)), drawn[static_cast<size_t>(i)]) << "copy " << i;
    }
    EXPECT_EQ(_cache.Uploads(), COPIES);
    EXPECT_EQ(_cache.Bytes(), COPY_BYTES * COPIES);
    // Next frame, the first new copy lets the old ones go down to under the budget.
    _cache.EndFrame();
    ASSERT_NE(Copy(0, 0), nullptr);
    EXPECT_LE(_cache.Bytes(), BUDGET);
}

} // namespace
} // namespace engine
