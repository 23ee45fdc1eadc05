/*
 * Paints a list of draw commands onto an SDL output, repainting only damaged areas when the
 * picture is kept between frames. Draw fits the canvas to the output, FindDamage gives each
 * command a key and a pixel box, and UpdateLayer keeps the long unchanged commands at the back in
 * an image of their own. DrawArea then starts each area from that image or from the background and
 * draws the later commands over it in list order. Quad blits a rectangle directly in the software
 * renderer and otherwise queues geometry in _batch. Both ways write to the same target, so the
 * batch is flushed before a direct draw, a clip change or a change of target.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include "engine/backend/sdl/GeometryBatch.h"
#include "engine/backend/sdl/RichText.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlTextMeasure.h"
#include "engine/backend/sdl/ShapeAtlas.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/backend/sdl/TintCache.h"
#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/World.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

// Text is rendered at exact pixel sizes up to this one, above it in steps of 1/16 of an octave, so that a
// text being scaled by a tween does not make a new texture every frame.
constexpr int EXACT_TEXT_PIXELS = 32;
// Larger text is drawn from a texture of this size, scaled up.
constexpr int MAX_TEXT_PIXELS = 400;
// Below this a text is too small to read and is not drawn.
constexpr float MIN_TEXT_PIXELS = 1.f;
// A line never gets thinner than a pixel, so that it does not flicker in and out.
constexpr float MIN_HALF_WIDTH = 0.5f;
// Sharp turns of a line are cut at twice its width.
constexpr float MIN_MITER_COSINE = 0.5f;
constexpr float TWO_PI = 2.f * std::numbers::pi_v<float>;
// A command in the kept image that changes is drawn again there, where it was and is; one that changes this
// many frames in a row leaves the image, with every command after it.
constexpr int CHURN_FRAMES = 3;

SDL_Color ToSdl(const Color& color) {
    const auto channel = [](float value) {
        return static_cast<Uint8>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void SetDrawColor(SDL_Renderer* renderer, const Color& color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

// Rounds up, so a texture is drawn at its own size or smaller until the maximum is reached; beyond
// that the callers' scale exceeds 1.
int TextPixelSize(float wanted) {
    const int pixels = std::clamp(static_cast<int>(std::ceil(wanted)), 1, MAX_TEXT_PIXELS);
    if (pixels <= EXACT_TEXT_PIXELS) {
        return pixels;
    }
    // The step is a sixteenth of the power of two below the size. For 101 pixels the bit width is
    // 7, the step 4 and the result 104. 400 has a step of 16 and stays 400, so rounding up never
    // passes the maximum.
    const int step = 1 << (std::bit_width(static_cast<unsigned>(pixels)) - 5);
    return (pixels + step - 1) / step * step;
}

// A zero vector stays zero instead of dividing by zero; DrawStrip relies on that to recognise a
// line that turns straight back.
Vec2 Normalised(Vec2 v) {
    const float length = v.Length();
    return length > 0.f ? v * (1.f / length) : Vec2{};
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// A quarter turn that takes (1, 0) to (0, 1). With y growing downward on screen, the perpendicular
// of a text's right is its down.
Vec2 Perpendicular(Vec2 v) {
    return {-v.y, v.x};
}

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// Neither turned nor sheared: the shape lands on screen as an upright rectangle.
bool IsAxisAligned(const Affine2& map) {
    // The tolerance is relative to the axis length, so it means the same angle at any zoom: an
    // axis of (100, 0.005) passes because 0.005 is below 0.01. Mirrored axes pass too, while a
    // quarter turn fails.
    constexpr float EPSILON = 1e-4f;
    return std::abs(map.AxisX.y) <= EPSILON * std::abs(map.AxisX.x) &&
           std::abs(map.AxisY.x) <= EPSILON * std::abs(map.AxisY.y);
}

// Where along the rectangle's edge a ray from its centre leaves it.
Vec2 EdgePoint(Vec2 half, Vec2 direction) {
    // A component of zero never reaches that pair of edges, hence infinity. For a half size of
    // (50, 20) and direction (0.6, 0.8) the factors are 83.3 and 25, so the ray leaves at (15,
    // 20). The direction must not be zero in both components.
    const float tx = direction.x != 0.f ? half.x / std::abs(direction.x) : INFINITY;
    const float ty = direction.y != 0.f ? half.y / std::abs(direction.y) : INFINITY;
    return direction * std::min(tx, ty);
}

} // namespace

struct SdlRenderer::SpriteImage {
    TextureHandle Texture;
};

// One line's extent in output pixels, as DrawGlyphs adds it up before it places anything.
struct SdlRenderer::GlyphLineBox {
    float Width = 0.f;
    float Ascent = 0.f;
    float Height = 0.f;
};

// A span measured in DrawText's first pass and drawn in its second. Entry is borrowed from the
// text cache, and Line says which line the span belongs to.
struct SdlRenderer::PlacedSpan {
    const TextCache::Entry* Entry = nullptr;
    float Width = 0.f;
    float Height = 0.f;
    float Ascent = 0.f;
    size_t Line = 0;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlRendererOptions options)
    : _renderer(renderer), _options(std::move(options)), _atlas(std::make_unique<ShapeAtlas>(renderer)),
      _text(std::make_unique<TextCache>(renderer, _options.RegularFont, _options.BoldFont,
                                        _options.FontFallback)),
      _tints(std::make_unique<TintCache>(renderer)), _measure(std::make_unique<SdlTextMeasure>(*_text)),
      _batch(std::make_unique<GeometryBatch>(renderer)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // Direct blits are chosen for SDL's software renderer alone; ForceGeometry sends it
        // through the batch as well.
        _direct = (info.flags & SDL_RENDERER_SOFTWARE) != 0 && !_options.ForceGeometry;
    }
    // Scaled blits with filtering go through a temporary image in the software renderer.
    if (_direct && _atlas->IsValid()) {
        SDL_SetTextureScaleMode(_atlas->Texture(), SDL_ScaleModeNearest);
        _atlas->SetScaleMode(SDL_ScaleModeNearest);
    }
}

// The header's constant and SDL's format must have the same value; a mismatch stops the build
// here.
static_assert(SdlRenderer::DEFAULT_PIXEL_FORMAT == SDL_PIXELFORMAT_ARGB8888);

// Defaulted here, where the helper types and SpriteImage are complete, because the smart pointers
// need that to delete them.
SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::HasText() const {
    return _text->IsAvailable();
}

int64_t SdlRenderer::Uploads() const {
    return _atlas->Uploads() + _text->Uploads() + _tints->Uploads();
}

const ITextMeasure& SdlRenderer::TextMeasure() const {
    return *_measure;
}

// A sprite is stored only once its texture exists, so a failed load leaves an earlier sprite of
// the same name in place. A successful one replaces it and destroys the old texture.
bool SdlRenderer::LoadSprite(const std::string& name, const std::string& path) {
    const SurfaceHandle surface(IMG_Load(path.c_str()));
    if (!surface) {
        Log::Error("Renderer: cannot read sprite '" + name + "' from " + path + ": " + IMG_GetError());
        return false;
    }
    TextureHandle texture(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    if (!texture) {
        Log::Error("Renderer: cannot make a texture of sprite '" + name + "': " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    auto image = std::make_unique<SpriteImage>();
    image->Texture = std::move(texture);
    _sprites[name] = std::move(image);
    return true;
}

// Null for an empty or unknown name, which makes DrawShape and DrawImage fall back to the
// command's generated shape.
const SdlRenderer::SpriteImage* SdlRenderer::FindSprite(const std::string& name) const {
    if (name.empty()) {
        return nullptr;
    }
    const auto found = _sprites.find(name);
    return found != _sprites.end() ? found->second.get() : nullptr;
}

void SdlRenderer::Draw(World& world) {
    _collector.Collect(world, _list);
    Draw(_list);
}

void SdlRenderer::Draw(const DrawList& list) {
    // Without a kept picture nothing reads the keys, so the hashing is skipped and the vector is
    // passed on as it is.
    if (_keepsPicture) {
        list.CommandKeys(_ownKeys);
    }
    Draw(list, _ownKeys);
}

void SdlRenderer::Draw(const DrawList& list, const std::vector<uint64_t>& keys) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    const Letterbox letterbox = Letterbox::Fit(static_cast<float>(width), static_cast<float>(height));
    // A new output size moves and rescales the canvas, so nothing painted before can be kept.
    const bool resized = width != _outputWidth || height != _outputHeight;
    _outputWidth = width;
    _outputHeight = height;
    _letterbox = letterbox;
    const Letterbox::PixelRect canvas = _letterbox.CanvasRect();
    const SDL_Rect canvasRect{canvas.X, canvas.Y, canvas.Width, canvas.Height};
    // A uniform scale and a shift: a canvas point p lands at Offset + p * Scale. The letterbox
    // itself neither turns nor mirrors anything.
    const Affine2 canvasToOutput{_letterbox.Offset, {_letterbox.Scale, 0.f}, {0.f, _letterbox.Scale}};
    _batch->ResetCounters();
    _directDraws = 0;

    const bool repaintAll = !_keepsPicture || _repaintAll || resized;
    // A requested full repaint is used up by this frame.
    _repaintAll = false;
    if (_keepsPicture) {
        // The order matters: FindDamage fills _keys and _commandBoxes, which UpdateLayer reads.
        // UpdateLayer in turn settles _layerCount, the index at which the drawing below starts.
        FindDamage(list, keys, canvasToOutput);
        UpdateLayer(list, canvasToOutput, canvasRect, repaintAll);
    } else {
        // With no kept image, every command is drawn over the plain background.
        _layerCount = 0;
    }
    const DamageTracker::Box canvasBox{canvasRect.x, canvasRect.y, canvasRect.x + canvasRect.w,
                                       canvasRect.y + canvasRect.h};
    // A default box in this list stands for the whole canvas; the loop below turns it into
    // canvasRect.
    const std::vector<DamageTracker::Box>& damage =
        _keepsPicture ? _damage.Finish(canvasBox, repaintAll) : _wholeCanvas;
    _damageRects.clear();
    // Only a full repaint touches the bars, as they lie outside the canvas. It reports the whole
    // output as one damaged rectangle, so the loop adds none of its own.
    if (repaintAll) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SetDrawColor(_renderer, _options.Bars);
        SDL_RenderClear(_renderer);
        ++_directDraws;
        _damageRects.push_back({0, 0, width, height});
    }
    for (const DamageTracker::Box& box : damage) {
        const SDL_Rect area = box == DamageTracker::Box{}
                                  ? canvasRect
                                  : SDL_Rect{box.X0, box.Y0, box.X1 - box.X0, box.Y1 - box.Y0};
        if (!repaintAll) {
            _damageRects.push_back(box);
        }
        // Commands are tested against the area only for a partial repaint of a kept picture.
        // Without a kept picture _commandBoxes is not filled this frame and must not be read; for
        // the whole canvas the test would save nothing.
        DrawArea(list, canvasToOutput, area,
                 _keepsPicture && !(area.x == canvasRect.x && area.y == canvasRect.y &&
                                    area.w == canvasRect.w && area.h == canvasRect.h),
                 _layerCount, list.Commands.size());
    }
    _lastDrawCalls = _batch->DrawCalls();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _text->EndFrame();
    _atlas->EndFrame();
    _tints->EndFrame();
}

// Repaints one area from the bottom up with the commands from first up to but not including end. A
// first above zero means that the commands before it are already in _layer.
void SdlRenderer::DrawArea(const DrawList& list, const Affine2& canvasToOutput, const SDL_Rect& area,
                           bool onlyMeeting, size_t first, size_t end) {
    // Nothing drawn may spill out of the area: the bars, or the parts of the picture that stay.
    SDL_RenderSetClipRect(_renderer, &area);
    if (first > 0) {
        // The image has the output's size, so the same rectangle serves as source and target.
        // UpdateLayer passes 0 for first when it draws into the image, so the image is never
        // copied onto itself.
        SDL_RenderCopy(_renderer, _layer.get(), &area, &area);
    } else {
        // Blending is off so that the background replaces the old pixels whatever its alpha.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SetDrawColor(_renderer, _options.Background);
        SDL_RenderFillRect(_renderer, &area);
    }
    ++_directDraws;
    const DamageTracker::Box areaBox{area.x, area.y, area.x + area.w, area.y + area.h};
    // Remembers the clip in force, so that neighbouring commands with the same clip can stay in
    // one batch.
    SDL_Rect clip = area;
    for (size_t i = first; i < end; ++i) {
        const DrawCommand& command = list.Commands[i];
        if (onlyMeeting && !_commandBoxes[i].Meets(areaBox)) {
            continue;
        }
        SDL_Rect wanted = area;
        if (command.Clipped) {
            // A command's clip is cut to the area, so it cannot widen what may be painted. If
            // nothing is left, the command is skipped.
            const SDL_Rect own = ClipToOutput(command, area);
            if (own.w <= 0 || own.h <= 0) {
                continue;
            }
            wanted = own;
        }
        if (!SDL_RectEquals(&wanted, &clip)) {
            // Geometry already queued belongs to the old clip and must be drawn before the clip
            // changes.
            _batch->Flush();
            SDL_RenderSetClipRect(_renderer, &wanted);
            clip = wanted;
        }
        DrawCommandNow(list, command, canvasToOutput.After(command.Transform));
    }
    // The caller goes on to change the clip or the render target, so nothing may stay queued.
    _batch->Flush();
}

// Decides how many commands from the back of the list live in the kept image, then repaints the
// parts of it that no longer match. On return _layerCount commands are in the image, and Draw
// starts after them; zero means that it draws them all.
void SdlRenderer::UpdateLayer(const DrawList& list, const Affine2& canvasToOutput, const SDL_Rect& canvasRect,
                              bool repaintAll) {
    // The settled commands at the back: every one before the first that changed lately.
    // Updated in place, so that a command drawn again keeps its entry instead of allocating a new one.
    ++_ageFrame;
    const size_t count = _keys.size();
    size_t settled = count;
    size_t changed = count;
    for (size_t i = 0; i < count; ++i) {
        // A key seen for the first time starts at age 0. The frame number also keeps two commands
        // with equal keys from ageing their shared entry twice in one frame.
        const auto [at, added] = _ages.try_emplace(_keys[i], Age{0, _ageFrame});
        if (!added && at->second.Frame != _ageFrame) {
            // Entries not drawn in a frame are gone by the next, so this one was drawn in the last.
            ++at->second.Frames;
            at->second.Frame = _ageFrame;
        }
        const uint32_t age = at->second.Frames;
        // settled becomes the index of the first command that is still too young, and changed the
        // index of the first that is new this frame. Either stays at count when there is no such
        // command.
        settled = age < SETTLED_FRAMES ? std::min(settled, i) : settled;
        changed = age == 0 ? std::min(changed, i) : changed;
    }
    // Dropping keys that were not drawn means that a command which returns later starts again at
    // age 0.
    std::erase_if(_ages, [this](const auto& entry) { return entry.second.Frame != _ageFrame; });
    // The image normally keeps its commands when one of them changes, and takes in more once the
    // settled run reaches as far. With 10 in the image and a change at index 4, settled is at most
    // 4, so the count stays 10 for now.
    size_t layerCount = std::min(_layerCount, count);
    if (settled >= layerCount) {
        layerCount = settled;
    }
    // Counts frames in a row with a new command inside the image. In the example above, the third
    // such frame cuts the count from 10 to 4; one frame without a change sets the counter back to
    // zero.
    _layerChurn = changed < layerCount ? _layerChurn + 1 : 0;
    if (_layerChurn >= CHURN_FRAMES) {
        layerCount = changed;
        _layerChurn = 0;
    }
    if (layerCount == 0) {
        // The image stays as its record says, for when commands settle again.
        _layerCount = 0;
        return;
    }
    bool layerRepaintAll = repaintAll;
    // DrawArea copies with equal source and target rectangles, so an image of another size is
    // thrown away and made again.
    if (_layer) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(_layer.get(), nullptr, nullptr, &width, &height);
        if (width != _outputWidth || height != _outputHeight) {
            _layer.reset();
        }
    }
    if (!_layer) {
        SDL_Texture* made =
            SDL_CreateTexture(_renderer, _layerFormat, SDL_TEXTUREACCESS_TARGET, _outputWidth, _outputHeight);
        if (made == nullptr) {
            Log::Warning(std::string("Renderer: no image to keep the settled drawing in: ") + SDL_GetError());
            // Without an image nothing may count as kept, so Draw paints the commands from the
            // first one on.
            _layerCount = 0;
            return;
        }
        _layer = {made, [](SDL_Texture* texture) { SDL_DestroyTexture(texture); }};
        // Copying the image must replace what is on the output, not blend with it. A new target
        // texture has undefined content, hence the full repaint of it.
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
        layerRepaintAll = true;
    }
    _layerCount = layerCount;
    // The image has a damage record of its own, separate from the screen's, because it can go
    // unused for some frames while the screen moves on.
    for (size_t i = 0; i < _layerCount; ++i) {
        _layerDamage.Add(_keys[i], _commandBoxes[i]);
    }
    const DamageTracker::Box canvasBox{canvasRect.x, canvasRect.y, canvasRect.x + canvasRect.w,
                                       canvasRect.y + canvasRect.h};
    const std::vector<DamageTracker::Box>& boxes = _layerDamage.Finish(canvasBox, layerRepaintAll);
    if (boxes.empty()) {
        return;
    }
    // The target is switched only when there is something to repaint and switched back right
    // after. DrawArea ends with a flush, so no queued geometry reaches the wrong target.
    SDL_SetRenderTarget(_renderer, _layer.get());
    for (const DamageTracker::Box& box : boxes) {
        const SDL_Rect area{box.X0, box.Y0, box.X1 - box.X0, box.Y1 - box.Y0};
        // Starts at command 0, which makes DrawArea lay the background first. The box test is left
        // out when the box is the whole canvas.
        DrawArea(list, canvasToOutput, area, !SDL_RectEquals(&area, &canvasRect), 0, _layerCount);
    }
    SDL_SetRenderTarget(_renderer, nullptr);
}

// A strip gets no transform, because its points are canvas positions that DrawStrip maps through
// the letterbox itself.
void SdlRenderer::DrawCommandNow(const DrawList& list, const DrawCommand& command, const Affine2& toOutput) {
    switch (command.Kind) {
    case DrawKind::Shape:
        DrawShape(command, toOutput);
        return;
    case DrawKind::Image:
        DrawImage(command, toOutput);
        return;
    case DrawKind::Text:
        DrawText(list, command, toOutput);
        return;
    case DrawKind::Strip:
        DrawStrip(list, command);
        return;
    }
}

// Finds the pixel box of each command and reports it with its key to the damage tracker.
// Afterwards _keys and _commandBoxes run parallel to list.Commands.
void SdlRenderer::FindDamage(const DrawList& list, const std::vector<uint64_t>& keys,
                             const Affine2& canvasToOutput) {
    _commandBoxes.resize(list.Commands.size());
    // The caller's keys are used only when there is one for each command; otherwise they are
    // computed here, so that the indices always match.
    if (keys.size() == list.Commands.size()) {
        _keys.assign(keys.begin(), keys.end());
    } else {
        list.CommandKeys(_keys);
    }
    for (size_t i = 0; i < list.Commands.size(); ++i) {
        const uint64_t key = _keys[i];
        // A command with a known key reuses its box, which above all saves laying out unchanged
        // text again.
        const DamageTracker::Box* known = _damage.KnownBox(key);
        _commandBoxes[i] = known != nullptr ? *known : CommandBox(list, list.Commands[i], canvasToOutput);
        _damage.Add(key, _commandBoxes[i]);
    }
}

// The pixels a command may touch, in output coordinates. A box that is too small would leave stale
// pixels behind, so each kind errs on the large side.
DamageTracker::Box SdlRenderer::CommandBox(const DrawList& list, const DrawCommand& command,
                                           const Affine2& canvasToOutput) {
    // A margin for edges rounded outward and soft edges.
    constexpr float MARGIN = 2.f;
    Vec2 min{INFINITY, INFINITY};
    Vec2 max{-INFINITY, -INFINITY};
    const auto extend = [&](Vec2 point, float margin) {
        min = {std::min(min.x, point.x - margin), std::min(min.y, point.y - margin)};
        max = {std::max(max.x, point.x + margin), std::max(max.y, point.y + margin)};
    };
    const Affine2 toOutput = canvasToOutput.After(command.Transform);
    switch (command.Kind) {
    case DrawKind::Shape:
    case DrawKind::Image: {
        const Vec2 reach = Reach(command, {std::abs(command.Size.x) * 0.5f, std::abs(command.Size.y) * 0.5f});
        // All four corners are mapped, because under a rotation any of them can be the outermost.
        for (const Vec2 corner : {Vec2{-reach.x, -reach.y}, Vec2{reach.x, -reach.y}, Vec2{reach.x, reach.y},
                                  Vec2{-reach.x, reach.y}}) {
            extend(toOutput.Apply(corner), MARGIN);
        }
        break;
    }
    case DrawKind::Text:
        // Laid out without drawing: the quads it would draw.
        _measuring = true;
        _measuredMin = {INFINITY, INFINITY};
        _measuredMax = {-INFINITY, -INFINITY};
        DrawText(list, command, toOutput);
        _measuring = false;
        extend(_measuredMin, MARGIN);
        extend(_measuredMax, MARGIN);
        break;
    case DrawKind::Strip: {
        // A sharp turn's miter reaches out twice the half width.
        const float reach = std::max(command.Width * _letterbox.Scale * 0.5f, MIN_HALF_WIDTH) * 2.f + MARGIN;
        const size_t end = std::min<size_t>(command.FirstPoint + command.PointCount, list.Points.size());
        for (size_t i = command.FirstPoint; i < end; ++i) {
            extend(_letterbox.ToArea(list.Points[i].Position), reach);
        }
        break;
    }
    }
    // No point was added, as for a strip without points, so min is still above max.
    if (!(min.x <= max.x && min.y <= max.y)) {
        return {};
    }
    // Rounded outward, so partly covered pixels count: 10.3 to 20.1 becomes 10 to 21.
    DamageTracker::Box box{static_cast<int>(std::floor(min.x)), static_cast<int>(std::floor(min.y)),
                           static_cast<int>(std::ceil(max.x)), static_cast<int>(std::ceil(max.y))};
    // What the clip hides cannot damage anything. Here the clip is cut to the whole output, while
    // DrawArea cuts it to the area being painted.
    if (command.Clipped) {
        const SDL_Rect everything{0, 0, _outputWidth, _outputHeight};
        const SDL_Rect clip = ClipToOutput(command, everything);
        box = box.Intersection({clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
    }
    // An empty intersection may keep arbitrary corners; the default box gives all empty results
    // one value.
    return box.IsEmpty() ? DamageTracker::Box{} : box;
}

// The edges are rounded first and the size taken from them, so clips that share an edge meet at
// the same pixel. Edges at 10.4 and 20.6 become 10 and 21, a width of 11, where rounding the width
// alone would give 10. A clip with max below min comes out empty.
SDL_Rect SdlRenderer::ClipToOutput(const DrawCommand& command, const SDL_Rect& canvasRect) const {
    const auto pixel = [](float value) { return static_cast<int>(std::lround(value)); };
    const Vec2 min = _letterbox.ToArea(command.ClipMin);
    const Vec2 max = _letterbox.ToArea(command.ClipMax);
    const SDL_Rect wanted{pixel(min.x), pixel(min.y), pixel(max.x) - pixel(min.x),
                          pixel(max.y) - pixel(min.y)};
    SDL_Rect inside{0, 0, 0, 0};
    if (SDL_IntersectRect(&wanted, &canvasRect, &inside) == SDL_FALSE) {
        return {0, 0, 0, 0};
    }
    return inside;
}

// Draws an upright rectangle with SDL's fill and copy calls. False means that this way does not
// apply and the caller has to use geometry; true also covers rectangles with nothing to draw, so
// that they are not handed on.
bool SdlRenderer::CopyDirect(SDL_Texture* texture, const Affine2& toOutput, Vec2 min, Vec2 max, Vec2 uvMin,
                             Vec2 uvMax, const Color& tint, SolidInset solid) {
    if (!_direct || !IsAxisAligned(toOutput)) {
        return false;
    }
    // Each edge is rounded to a whole pixel on its own, from x or y alone, so that pieces sharing an edge
    // (the parts of a rounded rectangle) meet without a gap or an overlap.
    const float firstX = toOutput.Origin.x + toOutput.AxisX.x * min.x;
    const float secondX = toOutput.Origin.x + toOutput.AxisX.x * max.x;
    const float firstY = toOutput.Origin.y + toOutput.AxisY.y * min.y;
    const float secondY = toOutput.Origin.y + toOutput.AxisY.y * max.y;
    // Texture coordinates at the screen rectangle's left, right, top and bottom.
    float left = firstX <= secondX ? uvMin.x : uvMax.x;
    // On a mirrored axis the local minimum lands at the right or bottom, so the texture
    // coordinates are swapped to stay with their edges.
    float right = firstX <= secondX ? uvMax.x : uvMin.x;
    float top = firstY <= secondY ? uvMin.y : uvMax.y;
    float bottom = firstY <= secondY ? uvMax.y : uvMin.y;
    const int x0 = static_cast<int>(std::lround(std::min(firstX, secondX)));
    const int x1 = static_cast<int>(std::lround(std::max(firstX, secondX)));
    const int y0 = static_cast<int>(std::lround(std::min(firstY, secondY)));
    const int y1 = static_cast<int>(std::lround(std::max(firstY, secondY)));
    // A rectangle from 10.2 to 10.4 has both edges at 10 and covers no pixel.
    if (x1 <= x0 || y1 <= y0) {
        return true;
    }
    const SDL_Rect target{x0, y0, x1 - x0, y1 - y0};
    const SDL_Color color = ToSdl(tint);
    // Geometry queued earlier lies beneath this rectangle and must be on the target first.
    _batch->Flush();
    if (left == right && top == bottom) {
        // One texel stretched: every texture used that way is white there. Opaque fills skip blending, which
        // the software renderer does pixel by pixel.
        SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(_renderer, &target);
        ++_directDraws;
        return true;
    }
    // SDL's source rectangle cannot have a negative size, so reversed coordinates are put in order
    // and the mirroring goes into a flag.
    int flip = SDL_FLIP_NONE;
    if (left > right) {
        std::swap(left, right);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (top > bottom) {
        std::swap(top, bottom);
        flip |= SDL_FLIP_VERTICAL;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const auto texel = [](float uv, int size) {
        return static_cast<int>(std::lround(uv * static_cast<float>(size)));
    };
    const SDL_Rect source{texel(left, width), texel(top, height), texel(right, width) - texel(left, width),
                          texel(bottom, height) - texel(top, height)};
    // The part asked for is narrower than a texel after rounding, so there is nothing to copy.
    if (source.w <= 0 || source.h <= 0) {
        return true;
    }
    // The inset counts texels of the whole texture. It equals a distance in target pixels only
    // when the full texture is drawn unscaled and unflipped.
    if (solid.IsSolid() && flip == SDL_FLIP_NONE && source.x == 0 && source.y == 0 && source.w == width &&
        source.h == height && target.w == width && target.h == height) {
        CopySolidShape(texture, target, solid, color);
        return true;
    }
    // An already tinted copy is preferred and needs no source rectangle or flip, since both went
    // into the request. When the cache returns null, the texture is modulated below instead.
    if (SDL_Texture* tinted = _tints->Get(texture, source, target.w, target.h, flip, color)) {
        SDL_RenderCopy(_renderer, tinted, nullptr, &target);
        ++_directDraws;
        return true;
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(_renderer, texture, &source, &target);
    } else {
        SDL_RenderCopyEx(_renderer, texture, &source, &target, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    }
    ++_directDraws;
    // Modulation is state of the texture that outlasts this copy, so it goes back to white for the
    // next use.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// Replaces most of a large blended copy with a fill: the solid middle is filled and only the
// border is copied from the texture.
void SdlRenderer::CopySolidShape(SDL_Texture* texture, const SDL_Rect& target, SolidInset solid,
                                 const SDL_Color& color) {
    const int x = solid.X;
    const int y = solid.Y;
    const int w = target.w;
    const int h = target.h;
    // Opaque texels tinted are the tint itself: a fill gives the same pixels.
    SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    // For a 100 by 60 target with an inset of (10, 8) the middle is 80 by 44.
    const SDL_Rect middle{target.x + x, target.y + y, w - 2 * x, h - 2 * y};
    SDL_RenderFillRect(_renderer, &middle);
    ++_directDraws;
    // Top and bottom take the full width and the sides only the height between them, so no pixel
    // is painted twice, which would show with a translucent tint. In the example these are two
    // strips of 100 by 8 and two of 10 by 44.
    const std::array<SDL_Rect, 4> border{SDL_Rect{0, 0, w, y}, SDL_Rect{0, h - y, w, y},
                                         SDL_Rect{0, y, x, h - 2 * y}, SDL_Rect{w - x, y, x, h - 2 * y}};
    for (const SDL_Rect& part : border) {
        if (part.w > 0 && part.h > 0) {
            CopyPart(texture, part, {target.x + part.x, target.y + part.y, part.w, part.h}, color);
        }
    }
}

// Copies one border piece, unscaled when called from CopySolidShape. It follows the same order as
// CopyDirect: a tinted copy if there is one, else modulation that is reset afterwards.
void SdlRenderer::CopyPart(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                           const SDL_Color& color) {
    ++_directDraws;
    if (SDL_Texture* tinted = _tints->Get(texture, source, target.w, target.h, SDL_FLIP_NONE, color)) {
        SDL_RenderCopy(_renderer, tinted, nullptr, &target);
        return;
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopy(_renderer, texture, &source, &target);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// The software renderer's way to draw a rounded rectangle. False sends NineSlice on to geometry;
// true means finished, also when the box covers no pixel.
bool SdlRenderer::NineSliceDirect(const Affine2& toOutput, Vec2 size, float radius, const Color& tint) {
    if (!_direct || !IsAxisAligned(toOutput)) {
        return false;
    }
    // In whole output pixels: the box, and corners of a disc rasterised at their size, so that every piece
    // is a 1:1 blit or a fill (scaled blits are the software renderer's slowest path) and pieces meet
    // exactly.
    const Vec2 half = size * 0.5f;
    const auto edge = [](float origin, float axis, float at) {
        return static_cast<int>(std::lround(origin + axis * at));
    };
    // The edges are rounded one by one and then sorted, so a mirrored axis still gives x0 left of
    // x1 and y0 above y1.
    const int xa = edge(toOutput.Origin.x, toOutput.AxisX.x, -half.x);
    const int xb = edge(toOutput.Origin.x, toOutput.AxisX.x, half.x);
    const int ya = edge(toOutput.Origin.y, toOutput.AxisY.y, -half.y);
    const int yb = edge(toOutput.Origin.y, toOutput.AxisY.y, half.y);
    const int x0 = std::min(xa, xb);
    const int x1 = std::max(xa, xb);
    const int y0 = std::min(ya, yb);
    const int y1 = std::max(ya, yb);
    if (x1 <= x0 || y1 <= y0) {
        return true;
    }
    const float scale = std::min(std::abs(toOutput.AxisX.x), std::abs(toOutput.AxisY.y));
    // The corner is a whole number of pixels and at most half of either side. A radius of 12 at
    // scale 1.5 asks for 18, but a box 30 pixels high limits it to 15.
    const int corner =
        std::min({static_cast<int>(std::lround(radius * scale)), (x1 - x0) / 2, (y1 - y0) / 2});
    const SDL_Color color = ToSdl(tint);
    _batch->Flush();
    SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    // Everything but the corner squares, without overlap: a 100 by 60 box with corners of 10 gives
    // strips of 80 by 10 at top and bottom and 100 by 40 between them.
    const std::array<SDL_Rect, 3> fills{SDL_Rect{x0 + corner, y0, x1 - x0 - 2 * corner, corner},
                                        SDL_Rect{x0, y0 + corner, x1 - x0, y1 - y0 - 2 * corner},
                                        SDL_Rect{x0 + corner, y1 - corner, x1 - x0 - 2 * corner, corner}};
    for (const SDL_Rect& fill : fills) {
        if (fill.w > 0 && fill.h > 0) {
            SDL_RenderFillRect(_renderer, &fill);
            ++_directDraws;
        }
    }
    // With no corner the middle fill has already covered the whole box.
    if (corner <= 0) {
        return true;
    }
    // A rounded square whose radius is half its side is a disc. Each quadrant is exactly one
    // corner in size, so it is copied without scaling.
    ShapeAtlas::Request request;
    request.Shape = SpriteShape::RoundedRect;
    request.Width = corner * 2;
    request.Height = corner * 2;
    request.Radius = static_cast<float>(corner);
    SDL_Texture* disc = _atlas->Shape(request);
    // The fills are already painted, so this must not return false: NineSlice would then draw the
    // box a second time over them.
    if (disc == nullptr) {
        return true;
    }
    if (SDL_Texture* tinted = _tints->Get(disc, {0, 0, request.Width, request.Height}, request.Width,
                                          request.Height, SDL_FLIP_NONE, color)) {
        disc = tinted;
    } else {
        SDL_SetTextureColorMod(disc, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(disc, color.a);
    }
    for (const auto& [left, top] :
         {std::pair{true, true}, std::pair{false, true}, std::pair{false, false}, std::pair{true, false}}) {
        // Each corner of the box takes the matching quadrant of the disc: the left ones start at
        // texel 0, the right ones at texel corner, and likewise from top to bottom.
        const SDL_Rect source{left ? 0 : corner, top ? 0 : corner, corner, corner};
        const SDL_Rect target{left ? x0 : x1 - corner, top ? y0 : y1 - corner, corner, corner};
        SDL_RenderCopy(_renderer, disc, &source, &target);
        ++_directDraws;
    }
    return true;
}

// The common way out for rectangles given in local coordinates: it measures, blits or queues them.
// uvMin belongs to the local corner min and uvMax to max, whichever way the map mirrors them.
void SdlRenderer::Quad(SDL_Texture* texture, const Affine2& toOutput, Vec2 min, Vec2 max, Vec2 uvMin,
                       Vec2 uvMax, const Color& tint, SolidInset solid) {
    // CommandBox is laying out a text: the corners widen the measured bounds and nothing is
    // painted. This comes first so that measuring neither draws nor flushes the batch.
    if (_measuring) {
        for (const Vec2 corner : {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}}) {
            const Vec2 at = toOutput.Apply(corner);
            _measuredMin = {std::min(_measuredMin.x, at.x), std::min(_measuredMin.y, at.y)};
            _measuredMax = {std::max(_measuredMax.x, at.x), std::max(_measuredMax.y, at.y)};
        }
        return;
    }
    if (CopyDirect(texture, toOutput, min, max, uvMin, uvMax, tint, solid)) {
        return;
    }
    const SDL_Color color = ToSdl(tint);
    _batch->Begin(texture, 4);
    // The corners go round the outline, not row by row, which is the order AddQuad gets them in.
    const int a = _batch->AddVertex(toOutput.Apply(min), color, uvMin);
    const int b = _batch->AddVertex(toOutput.Apply({max.x, min.y}), color, {uvMax.x, uvMin.y});
    const int c = _batch->AddVertex(toOutput.Apply(max), color, uvMax);
    const int d = _batch->AddVertex(toOutput.Apply({min.x, max.y}), color, {uvMin.x, uvMax.y});
    _batch->AddQuad(a, b, c, d);
}

// The geometry version is a grid of 4 by 4 vertices and nine quads. The radius must not exceed
// half of either side, which DrawShape ensures; at exactly half, the middle row or column has no
// width.
void SdlRenderer::NineSlice(const Affine2& toOutput, Vec2 size, float radius, const Color& tint) {
    if (NineSliceDirect(toOutput, size, radius, tint)) {
        return;
    }
    // Corners take the disc's quadrants; edges and middle stretch its solid centre.
    const ShapeAtlas::Region& disc = _atlas->Disc();
    const Vec2 centre = disc.Centre();
    const Vec2 half = size * 0.5f;
    // For a width of 100 and a radius of 10 the columns are at -50, -40, 40 and 50.
    const std::array<float, 4> xs{-half.x, -half.x + radius, half.x - radius, half.x};
    const std::array<float, 4> ys{-half.y, -half.y + radius, half.y - radius, half.y};
    // The centre coordinate appears twice, so the middle column and row stretch a single point of
    // the disc while the outer ones span its quadrants.
    const std::array<float, 4> us{disc.Min.x, centre.x, centre.x, disc.Max.x};
    const std::array<float, 4> vs{disc.Min.y, centre.y, centre.y, disc.Max.y};
    const SDL_Color color = ToSdl(tint);
    _batch->Begin(_atlas->Texture(), 16);
    std::array<int, 16> index{};
    for (size_t row = 0; row < 4; ++row) {
        for (size_t column = 0; column < 4; ++column) {
            index[row * 4 + column] =
                _batch->AddVertex(toOutput.Apply({xs[column], ys[row]}), color, {us[column], vs[row]});
        }
    }
    // Cells are numbered from their first corner: the middle one starts at 1 * 4 + 1 = 5 and uses
    // vertices 5, 6, 10 and 9.
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const size_t at = row * 4 + column;
            _batch->AddQuad(index[at], index[at + 1], index[at + 5], index[at + 4]);
        }
    }
}

// The size in pixels at which a generated texture is requested for a shape with this half size.
std::pair<int, int> SdlRenderer::PixelSize(const Affine2& toOutput, Vec2 half) const {
    if (_direct && IsAxisAligned(toOutput)) {
        // As CopyDirect rounds the edges where it blits, so that the texture lands 1:1.
        const auto edge = [](float origin, float axis, float at) { return std::lround(origin + axis * at); };
        // The position matters as well as the size. With the origin at 10.0 and half a width of
        // 5.3, the edges 4.7 and 15.3 round to 5 and 15, so 10 pixels are needed, although the
        // plain width of 10.6 rounds to 11.
        const long width = std::abs(edge(toOutput.Origin.x, toOutput.AxisX.x, half.x) -
                                    edge(toOutput.Origin.x, toOutput.AxisX.x, -half.x));
        const long height = std::abs(edge(toOutput.Origin.y, toOutput.AxisY.y, half.y) -
                                     edge(toOutput.Origin.y, toOutput.AxisY.y, -half.y));
        return {static_cast<int>(width), static_cast<int>(height)};
    }
    // Turned shapes go through geometry, where no edge is rounded, so the scaled lengths are
    // enough.
    return {static_cast<int>(std::lround(2.f * half.x * toOutput.AxisX.Length())),
            static_cast<int>(std::lround(2.f * half.y * toOutput.AxisY.Length()))};
}

// Gets a texture made for this shape at its size on screen. May return null, and the callers then
// draw nothing; solid is passed on for the atlas to fill in.
SDL_Texture* SdlRenderer::GeneratedShape(const DrawCommand& command, const Affine2& toOutput, Vec2 reach,
                                         SolidInset* solid) {
    const auto [width, height] = PixelSize(toOutput, reach);
    // A radius or band has one value for both directions, so under an uneven scale the smaller one
    // is taken.
    const float scale = std::min(toOutput.AxisX.Length(), toOutput.AxisY.Length());
    ShapeAtlas::Request request;
    request.Shape = command.Shape;
    request.Width = width;
    request.Height = height;
    request.Radius = std::abs(command.CornerRadius) * scale;
    request.Band = std::abs(command.RingWidth) * scale;
    request.Blur = command.Shape == SpriteShape::Shadow ? std::abs(command.ShadowBlur) * scale : 0.f;
    return _atlas->Shape(request, solid);
}

// A shadow extends past its box by the blur on each side: a half size of (50, 20) with a blur of 8
// becomes (58, 28). CommandBox uses the same rule, so that the damage covers the soft edge.
Vec2 SdlRenderer::Reach(const DrawCommand& command, Vec2 half) {
    if (command.Shape != SpriteShape::Shadow) {
        return half;
    }
    const float blur = std::abs(command.ShadowBlur);
    return half + Vec2{blur, blur};
}

// A sprite that is found by name takes precedence over the generated shape. Negative sizes count
// as positive, and a shape without area or with a map that flattens it is dropped.
void SdlRenderer::DrawShape(const DrawCommand& command, const Affine2& toOutput) {
    const Vec2 size{std::abs(command.Size.x), std::abs(command.Size.y)};
    if (size.x <= 0.f || size.y <= 0.f || toOutput.Determinant() == 0.f) {
        return;
    }
    const Vec2 half = size * 0.5f;
    if (const SpriteImage* sprite = FindSprite(command.Name)) {
        // The image's top row faces up on screen: local +y under the camera, local -y on a canvas.
        const bool yUp = toOutput.Determinant() < 0.f;
        // When local y points up on screen, the corner at -y is the lower one and takes v = 1, the
        // image's bottom row.
        Quad(sprite->Texture.get(), toOutput, half * -1.f, half, {0.f, yUp ? 1.f : 0.f},
             {1.f, yUp ? 0.f : 1.f}, command.Tint);
        return;
    }
    switch (command.Shape) {
    case SpriteShape::None:
        return;
    case SpriteShape::Rect:
        // Equal texture coordinates at both corners mark a plain fill, which CopyDirect turns into
        // a fill call.
        Quad(_atlas->Texture(), toOutput, half * -1.f, half, _atlas->Solid(), _atlas->Solid(), command.Tint);
        return;
    case SpriteShape::Circle:
        Quad(_atlas->Texture(), toOutput, half * -1.f, half, _atlas->Disc().Min, _atlas->Disc().Max,
             command.Tint);
        return;
    case SpriteShape::Glow:
        Quad(_atlas->Texture(), toOutput, half * -1.f, half, _atlas->Glow().Min, _atlas->Glow().Max,
             command.Tint);
        return;
    case SpriteShape::RoundedRect: {
        // Limited to half of the shorter side, as NineSlice requires; a radius of zero is drawn as
        // a plain rectangle.
        const float radius = std::min({std::abs(command.CornerRadius), half.x, half.y});
        if (radius <= 0.f) {
            Quad(_atlas->Texture(), toOutput, half * -1.f, half, _atlas->Solid(), _atlas->Solid(),
                 command.Tint);
            return;
        }
        NineSlice(toOutput, size, radius, command.Tint);
        return;
    }
    case SpriteShape::Ring:
    case SpriteShape::Shadow: {
        const Vec2 reach = Reach(command, half);
        SolidInset solid;
        // The quad spans the reach, not the box, because the texture was made with room for a
        // shadow's blur.
        if (SDL_Texture* texture = GeneratedShape(command, toOutput, reach, &solid)) {
            Quad(texture, toOutput, reach * -1.f, reach, {0.f, 0.f}, {1.f, 1.f}, command.Tint, solid);
        }
        return;
    }
    }
}

// Like DrawShape, but the picture can be filled in part. For that the whole picture has to be one
// texture region, so rounded rectangles use a generated texture here and not nine slices.
void SdlRenderer::DrawImage(const DrawCommand& command, const Affine2& toOutput) {
    if (std::abs(command.Size.x) <= 0.f || std::abs(command.Size.y) <= 0.f || toOutput.Determinant() == 0.f) {
        return;
    }
    // "Bottom" is down on screen whichever way the space's y axis points.
    const float down = toOutput.Determinant() > 0.f ? 1.f : -1.f;
    SDL_Texture* texture = _atlas->Texture();
    // The solid point is the starting value, so a plain rectangle needs nothing more from the
    // switch.
    Vec2 uvTop{_atlas->Solid()};
    Vec2 uvBottom{_atlas->Solid()};
    Vec2 half{std::abs(command.Size.x) * 0.5f, std::abs(command.Size.y) * 0.5f};
    SolidInset solid;
    if (const SpriteImage* sprite = FindSprite(command.Name)) {
        texture = sprite->Texture.get();
        uvTop = {0.f, 0.f};
        uvBottom = {1.f, 1.f};
    } else {
        switch (command.Shape) {
        case SpriteShape::None:
            return;
        case SpriteShape::Rect:
            break;
        case SpriteShape::Circle:
            uvTop = _atlas->Disc().Min;
            uvBottom = _atlas->Disc().Max;
            break;
        case SpriteShape::Glow:
            uvTop = _atlas->Glow().Min;
            uvBottom = _atlas->Glow().Max;
            break;
        case SpriteShape::RoundedRect:
            if (command.CornerRadius == 0.f) {
                break;
            }
            [[fallthrough]];
        case SpriteShape::Ring:
        case SpriteShape::Shadow:
            // From here on half includes a shadow's blur, and so does the size that the fill
            // amount divides.
            half = Reach(command, half);
            texture = GeneratedShape(command, toOutput, half, &solid);
            if (texture == nullptr) {
                return;
            }
            uvTop = {0.f, 0.f};
            uvBottom = {1.f, 1.f};
            break;
        }
    }
    const Vec2 size = half * 2.f;
    // Texture coordinates of the local corners (-x, -y) and (+x, +y).
    const Vec2 uvMin{uvTop.x, down > 0.f ? uvTop.y : uvBottom.y};
    const Vec2 uvMax{uvBottom.x, down > 0.f ? uvBottom.y : uvTop.y};
    const float amount = command.Fill == FillMethod::None ? 1.f : command.FillAmount;
    if (amount <= 0.f) {
        return;
    }
    if (amount >= 1.f) {
        // Only the complete picture passes the solid inset on; a partial fill shows just a piece
        // of the texture.
        Quad(texture, toOutput, half * -1.f, half, uvMin, uvMax, command.Tint, solid);
        return;
    }
    // Gives the texture coordinate of a local point, so a partial fill crops the picture and does
    // not squeeze it. In a width of 100, local x = 20 lies at (20 + 50) / 100 = 0.7 of the way.
    const auto uvAt = [&](Vec2 local) {
        return Lerp(uvMin, uvMax, {(local.x + half.x) / size.x, (local.y + half.y) / size.y});
    };
    switch (command.Fill) {
    case FillMethod::None:
        return;
    case FillMethod::Horizontal: {
        // From the left edge.
        const Vec2 min = half * -1.f;
        // A width of 100 filled to 0.3 runs from -50 to -20.
        const Vec2 max{-half.x + size.x * amount, half.y};
        Quad(texture, toOutput, min, max, uvAt(min), uvAt(max), command.Tint);
        return;
    }
    case FillMethod::Vertical: {
        // Up from the bottom edge.
        const float bottom = half.y * down;
        // For a height of 100 filled to 0.25 the edges are 50 and 25 when local y points down, and
        // -50 and -25 when it points up. They are then sorted, because Quad expects the smaller
        // one as min.
        const float top = bottom - down * size.y * amount;
        const Vec2 min{-half.x, std::min(bottom, top)};
        const Vec2 max{half.x, std::max(bottom, top)};
        Quad(texture, toOutput, min, max, uvAt(min), uvAt(max), command.Tint);
        return;
    }
    case FillMethod::Radial:
        RadialFill(texture, toOutput, size, amount, uvMin, uvMax, command.Tint);
        return;
    }
}

void SdlRenderer::RadialFill(SDL_Texture* texture, const Affine2& toOutput, Vec2 size, float amount,
                             Vec2 uvMin, Vec2 uvMax, const Color& tint) {
    // Clockwise on screen from twelve o'clock: a fan from the centre through the corners the sweep passes.
    const Vec2 half = size * 0.5f;
    const float down = toOutput.Determinant() > 0.f ? 1.f : -1.f;
    const float end = TWO_PI * amount;
    // The angle from twelve o'clock to the upper right corner, 45 degrees for a square. The other
    // three follow by symmetry, in ascending order.
    const float corner = std::atan2(half.x, half.y);
    const std::array<float, 4> corners{corner, std::numbers::pi_v<float> - corner,
                                       std::numbers::pi_v<float> + corner, TWO_PI - corner};
    // Room for the start, at most four corners and the end. A square filled to one half keeps 0,
    // 45, 135 and 180 degrees, which makes three triangles.
    std::array<float, 6> angles{};
    size_t count = 0;
    angles[count++] = 0.f;
    // Without the corners the fan would cut straight across them. Since they ascend, the angles
    // stay sorted with end last.
    for (const float angle : corners) {
        if (angle < end) {
            angles[count++] = angle;
        }
    }
    angles[count++] = end;
    const SDL_Color color = ToSdl(tint);
    const auto uvAt = [&](Vec2 local) {
        return Lerp(uvMin, uvMax, {(local.x + half.x) / size.x, (local.y + half.y) / size.y});
    };
    _batch->Begin(texture, count + 1);
    const int centre = _batch->AddVertex(toOutput.Apply({}), color, uvAt({}));
    int previous = -1;
    for (size_t i = 0; i < count; ++i) {
        // Angle 0 points up on screen; the factor down turns that into the local direction when
        // the y axis is reversed.
        const Vec2 direction{std::sin(angles[i]), -std::cos(angles[i]) * down};
        const Vec2 local = EdgePoint(half, direction);
        const int vertex = _batch->AddVertex(toOutput.Apply(local), color, uvAt(local));
        if (previous >= 0) {
            _batch->AddTriangle(centre, previous, vertex);
        }
        previous = vertex;
    }
}

// Works in two passes: the first fetches the span textures and measures the lines, the second
// places them, because alignment and centring need the finished widths and the total height. Sizes
// are in output pixels throughout.
void SdlRenderer::DrawText(const DrawList& list, const DrawCommand& command, const Affine2& toOutput) {
    // The vertical scale decides the font size; a different horizontal scale is applied later by
    // stretching.
    const float pixelsPerUnit = toOutput.AxisY.Length();
    if (!_text->IsAvailable() || pixelsPerUnit * command.FontSize < MIN_TEXT_PIXELS) {
        return;
    }
    // Placements for single glyphs need a texture for each glyph, not one for each span.
    if (command.GlyphCount > 0) {
        DrawGlyphs(list, command, toOutput);
        return;
    }
    const std::vector<TextLine> lines = ParseRichText(command.Name, command.FontSize, command.Bold);
    struct LineBox {
        float Width = 0.f;
        float Ascent = 0.f;
        float Height = 0.f;
    };
    std::vector<LineBox> boxes(lines.size());
    _spans.clear();
    float totalHeight = 0.f;
    for (size_t i = 0; i < lines.size(); ++i) {
        LineBox& box = boxes[i];
        for (const TextSpan& span : lines[i].Spans) {
            const float wanted = span.Size * pixelsPerUnit;
            if (wanted < MIN_TEXT_PIXELS) {
                continue;
            }
            const int pixels = TextPixelSize(wanted);
            // Makes up for the rounded font size: wanted 50.5 uses a 52 pixel texture at a scale
            // of about 0.97.
            const float scale = wanted / static_cast<float>(pixels);
            const TextCache::Metrics metrics = _text->FontMetrics(pixels, span.Bold);
            // A line is as tall as its largest span. This is counted before the texture is
            // fetched, so a span without one still adds to the height.
            box.Ascent = std::max(box.Ascent, static_cast<float>(metrics.Ascent) * scale);
            box.Height = std::max(box.Height, static_cast<float>(metrics.LineSkip) * scale);
            const TextCache::Entry* entry = _text->Get(span.Text, pixels, span.Bold);
            if (entry == nullptr) {
                continue;
            }
            const float width = static_cast<float>(entry->Width) * scale;
            _spans.push_back({entry, width, static_cast<float>(entry->Height) * scale,
                              static_cast<float>(metrics.Ascent) * scale, i});
            box.Width += width;
        }
        // A line with no span to measure still takes up the height of its own font size, so blank
        // lines keep their room.
        if (box.Height <= 0.f) {
            const float wanted = std::max(lines[i].Size * pixelsPerUnit, MIN_TEXT_PIXELS);
            const int pixels = TextPixelSize(wanted);
            box.Height = static_cast<float>(_text->FontMetrics(pixels, command.Bold).LineSkip) * wanted /
                         static_cast<float>(pixels);
        }
        totalHeight += box.Height;
    }

    // Upright on screen whichever way the space's axes point; a non-uniform scale stretches the text.
    const Vec2 right = Normalised(toOutput.AxisX) * (toOutput.AxisX.Length() / pixelsPerUnit);
    // Taken from right and not from AxisY, because a y axis that points up would otherwise turn
    // the letters over.
    const Vec2 down = Perpendicular(Normalised(toOutput.AxisX));
    const Vec2 origin = toOutput.Origin;
    // The block is centred vertically on the command's origin.
    float top = -totalHeight * 0.5f;
    size_t next = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineBox& box = boxes[i];
        // The origin is the left end, the right end or the middle of each line, so lines of
        // different widths align separately.
        float x = command.Align == TextAlign::Left    ? 0.f
                  : command.Align == TextAlign::Right ? -box.Width
                                                      : -box.Width * 0.5f;
        // The spans of a line share a baseline: a smaller ascent starts lower, so mixed sizes
        // stand on the same line.
        const float baseline = top + box.Ascent;
        // The spans were stored in line order, so one walk over them serves all lines and next
        // carries over from line to line.
        for (; next < _spans.size() && _spans[next].Line == i; ++next) {
            const PlacedSpan& span = _spans[next];
            const float spanTop = baseline - span.Ascent;
            // The span's texture as the unit square, placed on screen.
            const Affine2 place{origin + right * x + down * spanTop, right * span.Width, down * span.Height};
            Quad(span.Entry->Texture.get(), place, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 1.f},
                 command.Tint);
            x += span.Width;
        }
        top += box.Height;
    }
}

// Lays text out as DrawText does, but glyph by glyph, so that each one can be moved and turned.
// Widths come from the measured advances, not from textures, and a glyph's own movement does not
// shift its neighbours.
void SdlRenderer::DrawGlyphs(const DrawList& list, const DrawCommand& command, const Affine2& toOutput) {
    const float pixelsPerUnit = toOutput.AxisY.Length();
    const std::vector<TextLine> lines = ParseRichText(command.Name, command.FontSize, command.Bold);
    std::vector<GlyphLineBox>& boxes = _lineBoxes;
    boxes.assign(lines.size(), GlyphLineBox{});
    float totalHeight = 0.f;
    for (size_t i = 0; i < lines.size(); ++i) {
        GlyphLineBox& box = boxes[i];
        for (const TextSpan& span : lines[i].Spans) {
            // Spans too small to read are measured at the minimum size and not skipped, since
            // their glyphs still count below.
            const float wanted = std::max(span.Size * pixelsPerUnit, MIN_TEXT_PIXELS);
            const int pixels = TextPixelSize(wanted);
            const float scale = wanted / static_cast<float>(pixels);
            const TextCache::Metrics metrics = _text->FontMetrics(pixels, span.Bold);
            box.Ascent = std::max(box.Ascent, static_cast<float>(metrics.Ascent) * scale);
            box.Height = std::max(box.Height, static_cast<float>(metrics.LineSkip) * scale);
            // NextCodePoint moves at past the character it reads, which is what ends this loop.
            for (size_t at = 0; at < span.Text.size();) {
                box.Width +=
                    _measure->Advance(TextLayout::NextCodePoint(span.Text, at), span.Size, span.Bold) *
                    pixelsPerUnit;
            }
        }
        if (box.Height <= 0.f) {
            const float wanted = std::max(lines[i].Size * pixelsPerUnit, MIN_TEXT_PIXELS);
            const int pixels = TextPixelSize(wanted);
            box.Height = static_cast<float>(_text->FontMetrics(pixels, command.Bold).LineSkip) * wanted /
                         static_cast<float>(pixels);
        }
        totalHeight += box.Height;
    }

    // Laid out in screen pixels along the text's right and down; upright on screen as whole-run text is.
    const Vec2 right = Normalised(toOutput.AxisX) * (toOutput.AxisX.Length() / pixelsPerUnit);
    const Vec2 down = Perpendicular(Normalised(toOutput.AxisX));
    // The layout frame has its origin at the command's position; positions go through toScreen,
    // while edges have no position and go through toScreenLinear.
    const auto toScreen = [&](Vec2 p) { return toOutput.Origin + right * p.x + down * p.y; };
    const auto toScreenLinear = [&](Vec2 v) { return right * v.x + down * v.y; };
    // Runs on over all spans and lines and also counts glyphs that are not drawn, so that a
    // placement stays with its character.
    uint32_t glyph = 0;
    float top = -totalHeight * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const GlyphLineBox& box = boxes[i];
        float x = command.Align == TextAlign::Left    ? 0.f
                  : command.Align == TextAlign::Right ? -box.Width
                                                      : -box.Width * 0.5f;
        const float baseline = top + box.Ascent;
        for (const TextSpan& span : lines[i].Spans) {
            const float wanted = span.Size * pixelsPerUnit;
            const int pixels = TextPixelSize(std::max(wanted, MIN_TEXT_PIXELS));
            const float scale = wanted / static_cast<float>(pixels);
            const float ascent = static_cast<float>(_text->FontMetrics(pixels, span.Bold).Ascent) * scale;
            for (size_t at = 0; at < span.Text.size(); ++glyph) {
                const size_t start = at;
                const float advance =
                    _measure->Advance(TextLayout::NextCodePoint(span.Text, at), span.Size, span.Bold) *
                    pixelsPerUnit;
                // The bytes from start to at are one character, which can be several bytes long.
                // The string is a member so that its storage is reused.
                _glyph.assign(span.Text, start, at - start);
                const TextCache::Entry* entry =
                    wanted >= MIN_TEXT_PIXELS ? _text->Get(_glyph, pixels, span.Bold) : nullptr;
                if (entry != nullptr) {
                    // Glyphs beyond the command's placements are drawn where the layout puts them.
                    const GlyphPlacement placement = glyph < command.GlyphCount
                                                         ? list.Glyphs[command.FirstGlyph + glyph]
                                                         : GlyphPlacement{};
                    // Turned counter-clockwise on screen about the middle of its advance on the baseline (in
                    // this down-pointing frame that is a turn by minus the angle), then moved (+y is up).
                    const float radians = placement.Rotation * std::numbers::pi_v<float> / 180.f;
                    const float c = std::cos(radians);
                    const float s = std::sin(radians);
                    // At 90 degrees (1, 0) becomes (0, -1), which is up on screen.
                    const auto turn = [c, s](Vec2 v) { return Vec2{v.x * c + v.y * s, -v.x * s + v.y * c}; };
                    const Vec2 pivot{x + advance * 0.5f, baseline};
                    const Vec2 corner{x, baseline - ascent};
                    const Vec2 moved{placement.Offset.x * pixelsPerUnit, -placement.Offset.y * pixelsPerUnit};
                    // The upper left corner is turned about the pivot first and moved afterwards,
                    // so the offset keeps its direction whatever the rotation.
                    const Vec2 origin = pivot + turn(corner - pivot) + moved;
                    const float width = static_cast<float>(entry->Width) * scale;
                    const float height = static_cast<float>(entry->Height) * scale;
                    const Affine2 place{toScreen(origin), toScreenLinear(turn({width, 0.f})),
                                        toScreenLinear(turn({0.f, height}))};
                    Quad(entry->Texture.get(), place, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 1.f},
                         command.Tint);
                }
                // The advance is added even if nothing was drawn, which keeps the following glyphs
                // in place.
                x += advance;
            }
        }
        top += box.Height;
    }
}

// Draws a line of varying colour as a band of quads, with two vertices at each point. The points
// are first mapped to output pixels, so the thresholds here are in pixels.
void SdlRenderer::DrawStrip(const DrawList& list, const DrawCommand& command) {
    _stripPositions.clear();
    _stripColors.clear();
    const size_t end = std::min<size_t>(command.FirstPoint + command.PointCount, list.Points.size());
    for (size_t i = command.FirstPoint; i < end; ++i) {
        const Vec2 at = _letterbox.ToArea(list.Points[i].Position);
        // Repeated points have no direction to take a width from.
        if (!_stripPositions.empty() && (at - _stripPositions.back()).Length() < 0.01f) {
            // A repeated point is merged into the one before, and the later tint wins.
            _stripColors.back() = list.Points[i].Tint;
            continue;
        }
        _stripPositions.push_back(at);
        _stripColors.push_back(list.Points[i].Tint);
    }
    const size_t count = _stripPositions.size();
    if (count < 2) {
        return;
    }
    // Half the line's width in pixels, held at the minimum so that thin lines stay visible.
    const float halfWidth = std::max(command.Width * _letterbox.Scale * 0.5f, MIN_HALF_WIDTH);
    _batch->Begin(_atlas->Texture(), count * 2);
    const Vec2 uv = _atlas->Solid();
    int previousLeft = -1;
    int previousRight = -1;
    for (size_t i = 0; i < count; ++i) {
        // At the first and last point one of these is the zero vector; the normals below then both
        // use the neighbour that exists.
        const Vec2 before = Normalised(_stripPositions[i] - _stripPositions[i > 0 ? i - 1 : i]);
        const Vec2 after = Normalised(_stripPositions[i + 1 < count ? i + 1 : i] - _stripPositions[i]);
        const Vec2 normalBefore = Perpendicular(i > 0 ? before : after);
        const Vec2 normalAfter = Perpendicular(i + 1 < count ? after : before);
        Vec2 miter = Normalised(normalBefore + normalAfter);
        if (miter.Length() == 0.f) {
            miter = normalBefore; // the line turns straight back
        }
        // This is the cosine of half the turn, and dividing by it keeps the band's width through
        // the bend. A right angle gives 0.71 and an offset of 1.41 half widths; from a turn of 120
        // degrees on, the limit holds it at 2.
        const float cosine = std::max(Dot(miter, normalBefore), MIN_MITER_COSINE);
        const Vec2 offset = miter * (halfWidth / cosine);
        const SDL_Color color = ToSdl(_stripColors[i]);
        const int left = _batch->AddVertex(_stripPositions[i] + offset, color, uv);
        const int right = _batch->AddVertex(_stripPositions[i] - offset, color, uv);
        if (previousLeft >= 0) {
            // Each point shares its two vertices with the quads on both sides, so the band has no
            // gaps and its colours blend from point to point.
            _batch->AddQuad(previousLeft, left, right, previousRight);
        }
        previousLeft = left;
        previousRight = right;
    }
}

} // namespace engine
