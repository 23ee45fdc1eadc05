#pragma once

#include "engine/backend/sdl/DrawList.h"
#include "engine/backend/sdl/FrameStats.h"
#include "engine/backend/sdl/RendererChoice.h"
#include "engine/backend/sdl/SceneCollector.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/FrameSettings.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class PointerTranslator;
class World;

struct SdlApplicationOptions {
    std::string Title = "Tenfold";
    // The window's starting size in window coordinates; it can be resized.
    int Width = 540;
    int Height = 960;
    // The pace the application asked for.
    FrameSettings Frame;
    // Which renderer draws (see RendererChoice); software is also the fallback when no other can be made.
    RendererChoice Drawing = RendererChoice::Auto;
    // Keeps per-frame CPU times for FrameReport.
    bool CollectFrameStats = false;
    // Ends the run after this many frames; 0 runs until the window is closed.
    int64_t FrameLimit = 0;
    // The longest an idle loop sleeps without an event. It sleeps until the world's next wake-up
    // (World::NextWakeUp: a routine's wait, or at once while anything animates); this only bounds how long a
    // change the world cannot see (a component that polls without saying it wants frames) waits to show.
    int IdleWaitMs = 5000;
    SdlRendererOptions Renderer;
    // Called once, right after the first picture is shown: for start-up work the first frame must not wait
    // for (opening the audio device).
    std::function<void()> AfterFirstPresent;
};

// The desktop backend: a window, its renderer and the frame loop. Each frame reads the clock once, turns
// mouse and touch into the world's pointer, runs World::Frame with the measured frame time (at most 50 ms)
// and draws the scene when it changed. A frame that presents waits for the display's refresh when vsync was
// asked for and the renderer gives it; every other frame sleeps until the next one is due at the paced rate
// (see PacedFrameRate). When the world has nothing to do for longer than a frame (nothing animates, no input
// came, the picture did not change, the next routine's wait ends later) the loop sleeps until an event
// arrives or that wait is over, and the frame after the sleep steps the clock over the time slept.
class SdlApplication {
public:
    struct Stats {
        int64_t Frames = 0;
        int64_t Presents = 0;
        int64_t IdleWaits = 0;
    };

    explicit SdlApplication(SdlApplicationOptions options = {});
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;
    ~SdlApplication();

    // Opens the window and its renderer (Run does it when needed). False, with the reason logged, when there
    // is no display or no renderer could be made.
    bool Open();
    // Runs frames until the window is closed (or the frame limit is reached), then calls onClose (the place
    // to save) and returns 0. Returns 1 when the window cannot be opened.
    int Run(World& world, const std::function<void()>& onClose);
    // Ends the run after the current frame, as closing the window does.
    void RequestClose() { _closeRequested = true; }

    // The renderer, once open: for loading named sprites.
    SdlRenderer* Renderer() { return _sceneRenderer.get(); }
    // Vsync was asked for and presents wait for the display's refresh.
    bool HasVSync() const { return _vsync; }
    // The rate frames that vsync does not pace are held to: the target, else the default rate while
    // presents are meant to follow the display; 0 leaves them unpaced.
    int PacedFrameRate() const;
    // A point in window coordinates on the canvas, for the window's current size.
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    const Stats& GetStats() const { return _stats; }
    // Frame CPU times, draws and uploads (when CollectFrameStats was asked for).
    const FrameStats& GetFrameStats() const { return _frameStats; }
    // The renderer drawing in software (chosen, or the fallback).
    bool IsSoftware() const { return _software; }

private:
    struct Deleter {
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Renderer* renderer) const;
    };
    struct FrameEvents {
        bool Input = false;
        bool WindowChanged = false;
        bool Quit = false;
    };

    // The software renderer keeps the window's picture between frames.
    void KeepPicture();
    bool CreateRenderer(bool accelerated);
    // When no GL window can be made.
    bool OpenSoftwareWindow();
    // Auto's check after the accelerated renderer is made: does a GPU do its work?
    bool RasterisesOnCpu() const;
    // Shows what the last Draw painted.
    void Present();
    void BeginFrameStats();
    void EndFrameStats(bool drew);
    FrameEvents PumpEvents(World& world);
    Vec2 WindowSize() const;
    bool IsHidden() const;
    // Sleeps until the frame after the one due at `due` is due; returns when that is.
    double Pace(double due) const;

    SdlApplicationOptions _options;
    bool _videoStarted = false;
    std::unique_ptr<SDL_Window, Deleter> _window;
    std::unique_ptr<SDL_Renderer, Deleter> _renderer;
    std::unique_ptr<SdlRenderer> _sceneRenderer;
    std::unique_ptr<PointerTranslator> _pointer;
    SceneCollector _collector;
    DrawList _list;
    // The list's command keys: hashed once a frame for the fingerprint and the renderer's damage.
    std::vector<uint64_t> _keys;
    bool _vsync = false;
    bool _software = false;
    FrameStats _frameStats;
    std::vector<SDL_Rect> _presentRects;
    bool _closeRequested = false;
    Stats _stats;
};

} // namespace engine
