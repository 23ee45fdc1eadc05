#include "engine/backend/sdl/SdlApplication.h"

#include "engine/backend/sdl/FrameSchedule.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/PointerTranslator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A frame longer than this (a stall, a drag of the window) counts as this long.
constexpr double MAX_FRAME_SECONDS = 0.05;
// Presents this much quicker than a 60 Hz frame, this many times in a row, mean vsync is not pacing.
constexpr double VSYNC_SUSPECT_SECONDS = 0.008;
constexpr int VSYNC_SUSPECT_FRAMES = 30;
constexpr int MIN_WINDOW_WIDTH = 180;
constexpr int MIN_WINDOW_HEIGHT = 320;

// Whole milliseconds for SDL_WaitEventTimeout, rounded up so a wait is over when the loop wakes.
int WaitMilliseconds(double seconds, int limitMs) {
    const double ms = std::ceil(seconds * 1000.0);
    return ms >= static_cast<double>(limitMs) ? limitMs : std::max(static_cast<int>(ms), 1);
}

double SecondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

void SdlApplication::Deleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void SdlApplication::Deleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

SdlApplication::SdlApplication(SdlApplicationOptions options)
    : _options(std::move(options)), _pointer(std::make_unique<PointerTranslator>()) {}

SdlApplication::~SdlApplication() {
    // Textures first, then the renderer they belong to, then its window.
    _sceneRenderer.reset();
    _renderer.reset();
    _window.reset();
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlApplication::Open() {
    if (_window) {
        return true;
    }
    if (!_videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("Display: cannot start SDL video: ") + SDL_GetError());
            return false;
        }
        _videoStarted = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool accelerated =
        _options.Drawing == RendererChoice::Accelerated ||
        (_options.Drawing == RendererChoice::Auto && MayHaveGpu(driver != nullptr ? driver : ""));
    // The window is made once, with the flags its renderer needs: a GL renderer on a window made without
    // SDL_WINDOW_OPENGL makes SDL destroy the window and map a new one.
    const Uint32 flags = Uint32{SDL_WINDOW_RESIZABLE} | Uint32{SDL_WINDOW_ALLOW_HIGHDPI} |
                         (accelerated ? Uint32{SDL_WINDOW_OPENGL} : 0u);
    _window.reset(SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   _options.Width, _options.Height, flags));
    if (!_window && accelerated) {
        Log::Warning(std::string("Display: no GL window (") + SDL_GetError() + "); drawing in software");
        return OpenSoftwareWindow();
    }
    if (!_window) {
        Log::Error(std::string("Display: cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(_window.get(), MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    if (!CreateRenderer(accelerated)) {
        _window.reset();
        return false;
    }
    return true;
}

bool SdlApplication::OpenSoftwareWindow() {
    _options.Drawing = RendererChoice::Software;
    return Open();
}

bool SdlApplication::RasterisesOnCpu() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer.get(), &info) == 0 && info.name != nullptr &&
        IsSoftwareRasteriser(info.name)) {
        return true;
    }
    // The GL renderer's context is current once it is made; GL_RENDERER names the rasteriser.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_STRING = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) {
        return false;
    }
    const unsigned char* name = getString(GL_RENDERER_STRING);
    return name != nullptr && IsSoftwareRasteriser(reinterpret_cast<const char*>(name));
}

bool SdlApplication::CreateRenderer(bool accelerated) {
    if (accelerated) {
        const Uint32 vsync = _options.Frame.WantsVSync() ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u;
        const Uint32 flags = Uint32{SDL_RENDERER_ACCELERATED} | vsync;
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, flags));
        if (!_renderer) {
            Log::Warning(std::string("Display: no accelerated renderer (") + SDL_GetError() +
                         "); drawing in software");
        } else if (_options.Drawing == RendererChoice::Auto && RasterisesOnCpu()) {
            Log::Info("Display: the GL driver rasterises on the CPU; drawing in software instead");
            _renderer.reset();
        }
    }
    if (!_renderer) {
        // Without it SDL 2 pushes the software renderer's picture through a GL texture: on a GL that runs on
        // the CPU that present costs more than all the drawing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!_renderer) {
        Log::Error(std::string("Display: cannot make a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer.get(), &info);
    _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The software renderer says it has vsync, but its presents do not wait. Vsync forced on from outside
    // (a hint, a driver setting) does not stand in for a target rate that was asked for: the timer still
    // runs.
    _vsync = _options.Frame.WantsVSync() && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !_software;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    Log::Info(std::string("Display: ") + (info.name != nullptr ? info.name : "unknown") +
              " renderer (asked " + std::string(RendererChoiceName(_options.Drawing)) + "), vsync " +
              (_vsync ? "on" : "off") + ", paced at " + std::to_string(PacedFrameRate()) + " fps, drawable " +
              std::to_string(width) + "x" + std::to_string(height));
    _sceneRenderer = std::make_unique<SdlRenderer>(_renderer.get(), _options.Renderer);
    KeepPicture();
    return true;
}

void SdlApplication::KeepPicture() {
    // The software renderer draws into the window's surface; images composed for it take its format so
    // that copying them is a plain copy.
    const SDL_Surface* surface = _software ? SDL_GetWindowSurface(_window.get()) : nullptr;
    _sceneRenderer->SetKeepsPicture(_software, surface != nullptr ? surface->format->format
                                                                  : SdlRenderer::DEFAULT_PIXEL_FORMAT);
}

void SdlApplication::Present() {
    if (!_software) {
        SDL_RenderPresent(_renderer.get());
        return;
    }
    // The software renderer draws into the window's surface, which keeps its picture: only the parts drawn
    // again go to the X server.
    SDL_RenderFlush(_renderer.get());
    _presentRects.clear();
    for (const DamageTracker::Box& box : _sceneRenderer->DamagedRects()) {
        _presentRects.push_back({box.X0, box.Y0, box.X1 - box.X0, box.Y1 - box.Y0});
    }
    if (!_presentRects.empty()) {
        SDL_UpdateWindowSurfaceRects(_window.get(), _presentRects.data(),
                                     static_cast<int>(_presentRects.size()));
    }
}

void SdlApplication::BeginFrameStats() {
    if (_options.CollectFrameStats) {
        _frameStats.BeginFrame();
    }
}

void SdlApplication::EndFrameStats(bool drew) {
    if (_options.CollectFrameStats) {
        _frameStats.EndFrame(drew, drew ? _sceneRenderer->LastDraws() : 0, _sceneRenderer->Uploads());
    }
}

Vec2 SdlApplication::WindowSize() const {
    int width = 0;
    int height = 0;
    if (_window) {
        SDL_GetWindowSize(_window.get(), &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 SdlApplication::WindowToCanvas(Vec2 windowPoint) const {
    const Vec2 size = WindowSize();
    return Letterbox::Fit(size.x, size.y).ToCanvas(windowPoint);
}

bool SdlApplication::IsHidden() const {
    return (SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

SdlApplication::FrameEvents SdlApplication::PumpEvents(World& world) {
    FrameEvents events;
    const Vec2 windowSize = WindowSize();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            events.Quit = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                events.Quit = true;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                if (const auto up = _pointer->Release()) {
                    world.QueuePointer(*up);
                    events.Input = true;
                }
            }
            // Resizes, exposes and restores all want a new picture.
            events.WindowChanged = true;
            continue;
        }
        if (event.type == SDL_RENDER_DEVICE_RESET) {
            // Every texture is gone with the device; start the scene renderer over.
            _sceneRenderer = std::make_unique<SdlRenderer>(_renderer.get(), _options.Renderer);
            KeepPicture();
            world.SetTextMeasure(&_sceneRenderer->TextMeasure());
            events.WindowChanged = true;
            continue;
        }
        if (event.type == SDL_RENDER_TARGETS_RESET) {
            events.WindowChanged = true;
            continue;
        }
        if (const auto pointer = _pointer->Translate(event, windowSize)) {
            world.QueuePointer(*pointer);
            events.Input = true;
        }
    }
    return events;
}

int SdlApplication::PacedFrameRate() const {
    if (_options.Frame.TargetFrameRate > 0) {
        return _options.Frame.TargetFrameRate;
    }
    return _options.Frame.WantsVSync() ? FrameSettings::DEFAULT_FRAME_RATE : 0;
}

double SdlApplication::Pace(double due) const {
    const FrameSchedule schedule = FrameSchedule::Next(due, SecondsNow(), PacedFrameRate());
    // Whole milliseconds, rounded down: a frame a little early is made up by the schedule, one late is not.
    const auto waitMs = static_cast<Uint32>(schedule.WaitSeconds * 1000.0);
    if (waitMs > 0) {
        SDL_Delay(waitMs);
    }
    return schedule.NextDue;
}

int SdlApplication::Run(World& world, const std::function<void()>& onClose) {
    if (!Open()) {
        return 1;
    }
    // Game code lays text out with the fonts the window draws with, while it draws.
    world.SetTextMeasure(&_sceneRenderer->TextMeasure());
    _closeRequested = false;
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t previous = SDL_GetPerformanceCounter();
    bool first = true;
    // When this frame was due; a frame after one that was not paced (the first, an idle wait, a vsync
    // present) is due when it starts.
    double due = 0.0;
    bool paced = false;
    bool presentedLast = false;
    int fastPresents = 0;
    uint64_t shownFingerprint = 0;
    // How long the loop last meant to sleep idle; 0 when the last frame did not end in an idle sleep.
    double slept = 0.0;
    while (true) {
        // The frame's one reading of the clock: its time step and the start its pacing counts from. The
        // step covers an idle sleep (nothing moved while it lasted, and a wait must end on time) but no
        // more than the sleep that was planned and one capped frame: a stall never fast-forwards the game.
        BeginFrameStats();
        const uint64_t now = SDL_GetPerformanceCounter();
        const double measured = static_cast<double>(now - previous) / frequency;
        previous = now;
        const double dt =
            first ? _options.Frame.StepSeconds() : std::clamp(measured, 0.0, slept + MAX_FRAME_SECONDS);
        slept = 0.0;
        if (!paced) {
            due = static_cast<double>(now) / frequency;
        }
        paced = false;
        if (_vsync && presentedLast) {
            fastPresents = measured < VSYNC_SUSPECT_SECONDS ? fastPresents + 1 : 0;
            if (fastPresents >= VSYNC_SUSPECT_FRAMES) {
                Log::Warning("Display: vsync does not hold frames back; pacing by timer");
                _vsync = false;
            }
        }

        const FrameEvents events = PumpEvents(world);
        if (events.Quit || _closeRequested) {
            break;
        }
        world.Frame(dt);
        ++_stats.Frames;

        _collector.Collect(world, _list);
        _list.CommandKeys(_keys);
        const uint64_t fingerprint = DrawList::Fingerprint(_keys);
        const bool changed = first || events.WindowChanged || fingerprint != shownFingerprint;
        const bool hidden = IsHidden();
        presentedLast = false;
        if (changed && !hidden) {
            if (events.WindowChanged) {
                _sceneRenderer->RepaintAll();
            }
            _sceneRenderer->Draw(_list, _keys);
            Present();
            presentedLast = true;
            ++_stats.Presents;
        }
        EndFrameStats(presentedLast);
        if (first && _options.AfterFirstPresent) {
            _options.AfterFirstPresent();
        }
        // A hidden window is drawn again when it shows: showing it is a window event.
        shownFingerprint = fingerprint;
        first = false;
        if (_options.FrameLimit > 0 && _stats.Frames >= _options.FrameLimit) {
            break;
        }
        if (_closeRequested) {
            break;
        }
        // Asleep until input or the next wake-up, unless this frame changed the picture (what polls for a
        // change sees it in the next one) or the wake-up is closer than a paced frame.
        const double wake = events.Input || changed ? 0.0 : world.NextWakeUp();
        if (wake >= _options.Frame.StepSeconds()) {
            const int waitMs = WaitMilliseconds(wake, std::max(_options.IdleWaitMs, 1));
            ++_stats.IdleWaits;
            SDL_WaitEventTimeout(nullptr, waitMs);
            slept = static_cast<double>(waitMs) / 1000.0;
            continue;
        }
        if (!(presentedLast && _vsync)) {
            due = Pace(due);
            paced = true;
        }
    }
    world.SetTextMeasure(nullptr);
    if (onClose) {
        onClose();
    }
    return 0;
}

} // namespace engine
