// The cost of drawing a frame on the CPU: a board of 20 blocks with all their layers (about 150 sprites and
// 20 texts) drawn by SDL's software renderer into a 540 x 960 image, and the scene walk alone (what an idle
// frame of the desktop loop pays to learn that nothing changed).
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/backend/sdl/SceneCollector.h"
#include "engine/core/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using engine::Color;
using engine::Node;
using engine::SpriteShape;
using engine::Vec2;
using engine::Vec3;

constexpr int ROWS = 5;
constexpr int COLUMNS = 4;
constexpr float CELL = 1.1f;
constexpr float BODY_SCALE = 0.46f;
constexpr int OUTPUT_WIDTH = 540;
constexpr int OUTPUT_HEIGHT = 960;

void AddLayer(Node& parent, SpriteShape shape, Vec2 size, Vec3 offset, Color tint, int order) {
    Node& node = parent.GetWorld().CreateNode("Layer", &parent);
    node.LocalPosition = offset;
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.Shape = shape;
    sprite.Size = size;
    sprite.CornerRadius = 0.36f;
    sprite.Tint = tint;
    sprite.SortingOrder = order;
}

// A block as the game builds one: glow, glow backing, a scaled body carrying depth, shadow, face and
// highlight, a number on the face and a stack bubble: seven sprites and a text.
void AddBlock(engine::World& world, int row, int column) {
    Node& block = world.CreateNode("Block");
    block.LocalPosition = {(static_cast<float>(column) - 1.5f) * CELL, (static_cast<float>(row) - 2.f) * CELL,
                           0.f};
    const Color face = Color::Hex(0xE8544E + 0x101010 * static_cast<unsigned>((row + column) % 5));
    const int order = row * 10 + column;
    AddLayer(block, SpriteShape::Glow, {1.6f, 1.6f}, {}, Color(face.r, face.g, face.b, 0.6f), order - 3);
    AddLayer(block, SpriteShape::RoundedRect, {1.08f, 1.08f}, {}, Color(1.f, 1.f, 1.f, 0.08f), order - 2);
    Node& body = world.CreateNode("Depth", &block);
    body.LocalScale = {BODY_SCALE, BODY_SCALE, 1.f};
    AddLayer(body, SpriteShape::RoundedRect, {2.f, 2.f}, {},
             Color(face.r * 0.7f, face.g * 0.7f, face.b * 0.7f), order - 1);
    AddLayer(body, SpriteShape::RoundedRect, {1.9f, 1.9f}, {0.f, -0.16f, 0.f}, Color(0.f, 0.f, 0.f, 0.25f),
             order);
    AddLayer(body, SpriteShape::RoundedRect, {1.84f, 1.76f}, {0.f, 0.1f, 0.f}, face, order + 1);
    AddLayer(body, SpriteShape::RoundedRect, {1.5f, 0.5f}, {0.f, 0.62f, 0.f}, Color(1.f, 1.f, 1.f, 0.22f),
             order + 2);
    AddLayer(block, SpriteShape::Circle, {0.14f, 0.14f}, {0.f, 0.45f, 0.f}, Color::White(), order + 5);
    Node& number = world.CreateNode("Number", &body);
    auto& text = number.AddComponent<engine::TextRenderer>();
    text.Text = std::to_string(1 + (row * COLUMNS + column) % 9);
    text.FontSize = 1.f;
    text.SortingOrder = order + 4;
}

void BuildBoard(engine::World& world) {
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            AddBlock(world, row, column);
        }
    }
}

// Argument 0: the software renderer's own way (rectangle fills and blits for shapes that are not turned);
// 1: everything as batched triangles, the way accelerated renderers draw (drawCalls counts the batches).
void BM_SoftwareFrame20Blocks(benchmark::State& state) {
    engine::World world;
    BuildBoard(world);
    engine::SdlRendererOptions options;
    options.ForceGeometry = state.range(0) != 0;
    engine::OffscreenRenderer target(OUTPUT_WIDTH, OUTPUT_HEIGHT, options);
    if (!target.IsValid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    target.Draw(world); // the text textures are made once, as in a running game
    for (auto _ : state) {
        target.Draw(world);
    }
    benchmark::DoNotOptimize(target.PixelAt(OUTPUT_WIDTH / 2, OUTPUT_HEIGHT / 2));
    state.counters["drawCalls"] = target.Renderer().LastDrawCalls();
}
BENCHMARK(BM_SoftwareFrame20Blocks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CollectScene20Blocks(benchmark::State& state) {
    engine::World world;
    BuildBoard(world);
    engine::SceneCollector collector;
    engine::DrawList list;
    for (auto _ : state) {
        collector.Collect(world, list);
        benchmark::DoNotOptimize(list.Fingerprint());
    }
    state.counters["commands"] = static_cast<double>(list.Commands.size());
}
BENCHMARK(BM_CollectScene20Blocks)->Unit(benchmark::kMicrosecond);

} // namespace
