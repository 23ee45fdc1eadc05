#pragma once

#include "engine/backend/sdl/DamageTracker.h"
#include "engine/backend/sdl/DrawList.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SceneCollector.h"
#include "engine/backend/sdl/SolidInset.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class GeometryBatch;
class ITextMeasure;
class ShapeAtlas;
class SdlTextMeasure;
class TextCache;
class TintCache;
class World;

struct SdlRendererOptions {
    // Behind everything on the canvas, and the bars around it when the window is not 9:16.
    Color Background = Color::Hex(0x1B1F2B);
    Color Bars = Color::Hex(0x0E1016);
    std::string RegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The heavy rounded face for numbers and titles (Debian fonts-comfortaa); DejaVu Sans Bold stands in.
    std::string BoldFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    // When the files above are missing, ask fontconfig for another copy or another sans-serif face.
    bool FontFallback = true;
    // Draws every shape as triangles even on the software renderer, as accelerated renderers always do (the
    // software renderer is faster with rectangle fills and blits); for checking that path without a GPU.
    bool ForceGeometry = false;
};

// Draws a world's scene with an SDL renderer (a window's or a software one on a surface): the canvas is
// letterboxed into the renderer's output, world objects go through the camera, UI on top. Shapes come from
// one generated texture and are batched; text is rendered with SDL_ttf and cached per run and pixel size.
// The caller presents.
class SdlRenderer {
public:
    // SDL_PIXELFORMAT_ARGB8888, without SDL's header.
    static constexpr uint32_t DEFAULT_PIXEL_FORMAT = 0x16362004;
    // A command goes into the kept image of the back once it has been drawn unchanged this many frames in a
    // row (with every command behind it). A sixth of a second: the board after a level starts or a refill
    // lands settles before the next move, and what moves again soon leaves the image after a few frames.
    static constexpr uint32_t SETTLED_FRAMES = 10;

    explicit SdlRenderer(SDL_Renderer* renderer, SdlRendererOptions options = {});
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer();

    // Collects the world as it is now and draws it.
    void Draw(World& world);
    void Draw(const DrawList& list);
    // The same with the list's CommandKeys, already found by the caller.
    void Draw(const DrawList& list, const std::vector<uint64_t>& keys);
    // Makes a named sprite (SpriteRenderer::Sprite, Image::Sprite) draw this image; names without one draw
    // their procedural shape. False, with the reason logged, when the file cannot be read.
    bool LoadSprite(const std::string& name, const std::string& path);

    // The output keeps its picture between draws (a software renderer's window surface): each Draw paints
    // again only where the commands changed since the last one, and DamagedRects says where (in output
    // pixels) for a present of just those. Off, every Draw paints everything. The commands at the back that
    // have not changed for a while are also kept, composed in an image of the output's pixel format (SDL's,
    // SDL_PIXELFORMAT_*), so that a repaint copies them from there instead of drawing them again.
    void SetKeepsPicture(bool keeps, uint32_t pixelFormat = DEFAULT_PIXEL_FORMAT) {
        _keepsPicture = keeps;
        _repaintAll = true;
        _layerFormat = pixelFormat;
        _layer.reset();
    }
    // The picture kept is lost (a resize, an expose): the next Draw paints everything.
    void RepaintAll() { _repaintAll = true; }
    const std::vector<DamageTracker::Box>& DamagedRects() const { return _damageRects; }

    bool HasText() const;
    // The advances the renderer places characters with (text with glyph placements), for laying text out in
    // game code; lives as long as the renderer.
    const ITextMeasure& TextMeasure() const;
    int LastDrawCalls() const { return _lastDrawCalls; }
    // Every call that drew in the last Draw: batched geometry, fills and blits.
    int64_t LastDraws() const { return _lastDrawCalls + _directDraws; }
    // Textures made since the start: shapes and runs of text.
    int64_t Uploads() const;
    const Letterbox& LastLetterbox() const { return _letterbox; }
    // How many commands at the back the last Draw took from the kept image of them.
    size_t LastLayerCommands() const { return _layerCount; }

private:
    struct SpriteImage;
    struct PlacedSpan;
    struct GlyphLineBox;

    // The command's clip in output pixels, inside the canvas; empty when nothing of it is left.
    SDL_Rect ClipToOutput(const DrawCommand& command, const SDL_Rect& canvasRect) const;
    // Paints the area again: the background, or the kept image of the commands before first, then the
    // commands from first up to end that reach into it (all of them unless onlyMeeting), clipped to it.
    void DrawArea(const DrawList& list, const Affine2& canvasToOutput, const SDL_Rect& area, bool onlyMeeting,
                  size_t first, size_t end);
    // Chooses how many commands at the back go into the kept image and brings it up to date with them;
    // without an image, none.
    void UpdateLayer(const DrawList& list, const Affine2& canvasToOutput, const SDL_Rect& canvasRect,
                     bool repaintAll);
    void DrawCommandNow(const DrawList& list, const DrawCommand& command, const Affine2& toOutput);
    void FindDamage(const DrawList& list, const std::vector<uint64_t>& keys, const Affine2& canvasToOutput);
    // The output pixels the command can touch.
    DamageTracker::Box CommandBox(const DrawList& list, const DrawCommand& command,
                                  const Affine2& canvasToOutput);
    void DrawShape(const DrawCommand& command, const Affine2& toOutput);
    // The whole output pixels a local box centred on the origin covers.
    std::pair<int, int> PixelSize(const Affine2& toOutput, Vec2 half) const;
    // A ring, shadow or rounded rectangle rasterised for the local box [-reach, reach].
    SDL_Texture* GeneratedShape(const DrawCommand& command, const Affine2& toOutput, Vec2 reach,
                                SolidInset* solid = nullptr);
    // How far the command's shape reaches from its centre: a shadow's blur lies outside its size.
    static Vec2 Reach(const DrawCommand& command, Vec2 half);
    void DrawImage(const DrawCommand& command, const Affine2& toOutput);
    void DrawText(const DrawList& list, const DrawCommand& command, const Affine2& toOutput);
    // Text with glyph placements: every character on its own, where its placement puts it.
    void DrawGlyphs(const DrawList& list, const DrawCommand& command, const Affine2& toOutput);
    void DrawStrip(const DrawList& list, const DrawCommand& command);
    // solid: where a generated shape's opaque middle lies, so that a 1:1 copy of it can fill that instead.
    void Quad(SDL_Texture* texture, const Affine2& toOutput, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
              const Color& tint, SolidInset solid = {});
    // The software renderer fills rectangles and blits textures far faster than it rasterises triangles, so
    // there shapes that are not turned are drawn that way. False when the shape must go through geometry.
    bool CopyDirect(SDL_Texture* texture, const Affine2& toOutput, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                    const Color& tint, SolidInset solid);
    // A 1:1 copy of a whole generated shape as its border, copied, and its opaque middle, filled: a large
    // panel or shadow then costs a fill, not a tinted blit (the software renderer's slowest) of every pixel.
    void CopySolidShape(SDL_Texture* texture, const SDL_Rect& target, SolidInset solid,
                        const SDL_Color& color);
    void CopyPart(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                  const SDL_Color& color);
    bool NineSliceDirect(const Affine2& toOutput, Vec2 size, float radius, const Color& tint);
    void NineSlice(const Affine2& toOutput, Vec2 size, float radius, const Color& tint);
    void RadialFill(SDL_Texture* texture, const Affine2& toOutput, Vec2 size, float amount, Vec2 uvMin,
                    Vec2 uvMax, const Color& tint);
    const SpriteImage* FindSprite(const std::string& name) const;

    SDL_Renderer* _renderer;
    SdlRendererOptions _options;
    bool _direct = false;
    std::unique_ptr<ShapeAtlas> _atlas;
    std::unique_ptr<TextCache> _text;
    std::unique_ptr<TintCache> _tints;
    std::unique_ptr<SdlTextMeasure> _measure;
    std::unique_ptr<GeometryBatch> _batch;
    std::unordered_map<std::string, std::unique_ptr<SpriteImage>> _sprites;
    SceneCollector _collector;
    DrawList _list;
    Letterbox _letterbox;
    std::vector<PlacedSpan> _spans;
    std::string _glyph;
    std::vector<GlyphLineBox> _lineBoxes;
    std::vector<Vec2> _stripPositions;
    std::vector<Color> _stripColors;
    int _lastDrawCalls = 0;
    int64_t _directDraws = 0;
    bool _keepsPicture = false;
    bool _repaintAll = true;
    int _outputWidth = -1;
    int _outputHeight = -1;
    DamageTracker _damage;
    std::vector<DamageTracker::Box> _commandBoxes;
    // Without a kept picture: one empty box, which stands for the whole canvas.
    std::vector<DamageTracker::Box> _wholeCanvas{DamageTracker::Box{}};
    std::vector<DamageTracker::Box> _damageRects;
    // The kept image of the first _layerCount commands, with its own record of what it shows.
    uint32_t _layerFormat = DEFAULT_PIXEL_FORMAT;
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> _layer{nullptr, nullptr};
    size_t _layerCount = 0;
    // Frames in a row in which a command in the image changed.
    int _layerChurn = 0;
    DamageTracker _layerDamage;
    std::vector<uint64_t> _keys;
    std::vector<uint64_t> _ownKeys;
    // How many frames in a row each command has been drawn unchanged.
    struct Age {
        uint32_t Frames = 0;
        // The last frame it was drawn in.
        uint64_t Frame = 0;
    };
    std::unordered_map<uint64_t, Age> _ages;
    uint64_t _ageFrame = 0;
    // Text laid out to find its box, not drawn.
    bool _measuring = false;
    Vec2 _measuredMin;
    Vec2 _measuredMax;
};

} // namespace engine
