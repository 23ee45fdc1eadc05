/*
 * Feeds the mixer's voices to an SDL output that opens late, pauses in silence and closes when the
 * silence lasts. Voice calls change the mixer under _lock, and those that can make a sound audible
 * end in Wake, which unpauses or reopens the output. SDL's callback mixes under the same lock and
 * raises _drained when nothing is left to play; Update, on the main thread, reacts to that flag.
 * Long clips are made on threads that attach their samples under the lock and then post an event,
 * so that a frame runs and calls Wake.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/audio/ClipRegistry.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

// An idle loop may sleep until the next event; this makes sure a frame runs (and Update with it) once the
// output has been silent long enough to close, or samples made apart have joined their voice.
Uint32 WakeTheLoop(Uint32, void*) {
    // Registered on the first call and shared afterwards; the static's initialisation is
    // thread-safe, which matters because the timer and the makers call this from their own
    // threads.
    static const Uint32 wake = SDL_RegisterEvents(1);
    if (wake != static_cast<Uint32>(-1)) {
        SDL_Event event{};
        event.type = wake;
        SDL_PushEvent(&event);
    }
    // Returning 0 tells SDL not to repeat the timer, so each MarkSilent wakes the loop once.
    return 0;
}

} // namespace

SdlAudioDevice::SdlAudioDevice(ClipRegistry& clips) : _clips(clips), _mixer(OUTPUT_RATE) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Joined before anything else goes, since a maker still uses the lock, the maps and the mixer.
    // This can wait for a synthesis in progress.
    for (std::thread& maker : _makers) {
        maker.join();
    }
    // Closing waits for the callback to finish, so none touches the mixer after this.
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
    }
    if (_audioUp) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_TIMER);
    }
}

bool SdlAudioDevice::Open() {
    if (_tried) {
        return _available;
    }
    // Set before the attempts, so that a failure is final: Samples sees _tried without _available
    // and makes no more clips.
    _tried = true;
    const auto begin = std::chrono::steady_clock::now();
    // The timer wakes an idle loop when the output is due to close (see Update).
    if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) {
        Log::Info(std::string("Audio: no sound (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    _subsystemStarted = true;
    _audioUp = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver != nullptr && std::string_view(driver) == "dummy") {
        Log::Info("Audio: the dummy driver plays nothing; the game runs silent");
        return false;
    }
    if (!OpenOutput()) {
        Log::Info(std::string("Audio: no output device (") + SDL_GetError() + "); the game runs silent");
        // Silent for the run: SDL's audio layer would only keep its hot-plug thread waking.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _audioUp = false;
        return false;
    }
    // Must come before Wake, which does nothing while this is false. Wake then starts the voices
    // that were waiting in the mixer.
    _available = true;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    Log::Info(std::string("Audio: ") + (driver != nullptr ? driver : "?") + " output open in " +
              std::to_string(static_cast<int>(ms)) + " ms");
    Wake();
    return true;
}

bool SdlAudioDevice::OpenOutput() {
    SDL_AudioSpec want{};
    want.freq = OUTPUT_RATE;
    want.format = AUDIO_F32SYS;
    // Callback counts frames as bytes / sizeof(float), which holds for one float channel only.
    want.channels = 1;
    want.samples = BUFFER_FRAMES;
    want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our mono float at 44.1 kHz to whatever the hardware takes.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device != 0) {
        // SDL opens devices paused.
        MarkSilent();
    }
    return _device != 0;
}

bool SdlAudioDevice::Reopen() {
    if (!_audioUp) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        _audioUp = true;
    }
    return OpenOutput();
}

void SdlAudioDevice::MarkSilent() {
    _paused = true;
    _silentSince = SDL_GetTicks64();
    // The extra 20 ms put the wake-up at 3020 ms, past the 3000 ms that Update tests. If sound
    // returns earlier, the timer still fires and merely causes a frame.
    SDL_AddTimer(static_cast<Uint32>(CLOSE_AFTER_MS) + 20, WakeTheLoop, nullptr);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const auto frames = static_cast<size_t>(bytes) / sizeof(float);
    // SDL promises no alignment for the stream; mix into our own buffer and copy.
    float mixed[BUFFER_FRAMES];
    const std::lock_guard<std::mutex> hold(device._lock);
    // A stream longer than the buffer is mixed in pieces: 2500 frames take 1024, 1024 and 452.
    for (size_t done = 0; done < frames;) {
        const size_t now = std::min<size_t>(frames - done, BUFFER_FRAMES);
        device._mixer.Mix(mixed, now);
        std::memcpy(stream + done * sizeof(float), mixed, now * sizeof(float));
        done += now;
    }
    if (!device._mixer.IsAudible()) {
        device._drained.store(true, std::memory_order_relaxed);
    }
}

void SdlAudioDevice::Wake() {
    if (!_available || !_paused) {
        return;
    }
    // The lock is released before SDL is called: SDL holds its device lock while the callback runs
    // and takes it to pause, so holding _lock across that call could deadlock.
    bool audible = false;
    {
        const std::lock_guard<std::mutex> hold(_lock);
        audible = _mixer.IsAudible();
    }
    if (!audible) {
        return;
    }
    // A zero device here means Update closed it for silence. If it cannot be reopened the rest of
    // the run is silent, because Open does not try twice.
    if (_device == 0 && !Reopen()) {
        Log::Warning(std::string("Audio: the output could not be opened again (") + SDL_GetError() + ")");
        _available = false;
        return;
    }
    // Cleared while the callback is still paused, so that a flag raised after the start is not
    // lost.
    _drained.store(false, std::memory_order_relaxed);
    SDL_PauseAudioDevice(_device, 0);
    _paused = false;
}

void SdlAudioDevice::Update() {
    // Samples made apart may have joined a voice since the last frame.
    Wake();
    if (_device == 0) {
        return;
    }
    if (_paused) {
        if (SDL_GetTicks64() - _silentSince >= CLOSE_AFTER_MS) {
            SDL_CloseAudioDevice(_device);
            _device = 0;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            _audioUp = false;
        }
        return;
    }
    if (!_drained.load(std::memory_order_relaxed)) {
        return;
    }
    // The flag is only a hint: a voice may have started since the callback raised it, so the mixer
    // is asked again under the lock.
    bool audible = false;
    {
        const std::lock_guard<std::mutex> hold(_lock);
        audible = _mixer.IsAudible();
        _drained.store(false, std::memory_order_relaxed);
    }
    if (!audible) {
        SDL_PauseAudioDevice(_device, 1);
        MarkSilent();
    }
}

// Takes _lock itself, so callers must not hold it.
std::shared_ptr<const AudioClip> SdlAudioDevice::Samples(VoiceId voice, const std::string& clipId) {
    if (_tried && !_available) {
        return nullptr;
    }
    if (_clips.Length(clipId) <= MAKE_APART_SECONDS || !_clips.MakerOf(clipId)) {
        return _clips.Pcm(clipId);
    }
    const std::lock_guard<std::mutex> hold(_lock);
    if (const auto it = _madeApart.find(clipId); it != _madeApart.end()) {
        return it->second;
    }
    _waiting.emplace(clipId, voice);
    // Names stay in _making, so a clip gets one thread however many voices ask for it.
    if (std::find(_making.begin(), _making.end(), clipId) == _making.end()) {
        _making.push_back(clipId);
        MakeApart(clipId);
    }
    return nullptr;
}

void SdlAudioDevice::MakeApart(const std::string& clipId) {
    // The maker function is fetched here on the calling thread; the slow make() runs without the
    // lock, so the callback is not held up.
    _makers.emplace_back([this, clipId, make = _clips.MakerOf(clipId)] {
        auto made = std::make_shared<const AudioClip>(make());
        {
            const std::lock_guard<std::mutex> hold(_lock);
            _madeApart.emplace(clipId, made);
            const auto [first, last] = _waiting.equal_range(clipId);
            for (auto it = first; it != last; ++it) {
                _mixer.Attach(it->second, made);
            }
            _waiting.erase(first, last);
        }
        WakeTheLoop(0, nullptr);
    });
}

// The caller must hold _lock, as the makers change _waiting too.
void SdlAudioDevice::StopWaiting(VoiceId voice) {
    std::erase_if(_waiting, [voice](const auto& entry) { return entry.second == voice; });
}

void SdlAudioDevice::Start(VoiceId voice, const std::string& clipId, const VoiceSettings& settings) {
    _unmade.erase(voice);
    {
        const std::lock_guard<std::mutex> hold(_lock);
        // Otherwise samples still being made for the voice's former clip would be attached to its
        // new one.
        StopWaiting(voice);
    }
    std::shared_ptr<const AudioClip> clip;
    if (settings.Volume > 0.f) {
        clip = Samples(voice, clipId);
    } else {
        _unmade[voice] = clipId;
    }
    {
        const std::lock_guard<std::mutex> hold(_lock);
        _mixer.Start(voice, std::move(clip), settings);
    }
    Wake();
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    std::shared_ptr<const AudioClip> clip;
    if (const auto it = _unmade.find(voice); it != _unmade.end() && volume > 0.f) {
        // Copied first, because erasing the entry destroys the string.
        const std::string clipId = it->second;
        _unmade.erase(it);
        clip = Samples(voice, clipId);
    }
    {
        const std::lock_guard<std::mutex> hold(_lock);
        // Null leaves the voice without samples for now; a maker may attach them later.
        if (clip != nullptr) {
            _mixer.Attach(voice, std::move(clip));
        }
        _mixer.SetVolume(voice, volume);
    }
    Wake();
}

void SdlAudioDevice::SetPitch(VoiceId voice, float pitch) {
    const std::lock_guard<std::mutex> hold(_lock);
    _mixer.SetPitch(voice, pitch);
}

void SdlAudioDevice::Pause(VoiceId voice) {
    const std::lock_guard<std::mutex> hold(_lock);
    _mixer.Pause(voice);
}

void SdlAudioDevice::Resume(VoiceId voice) {
    {
        const std::lock_guard<std::mutex> hold(_lock);
        _mixer.Resume(voice);
    }
    Wake();
}

void SdlAudioDevice::Stop(VoiceId voice) {
    _unmade.erase(voice);
    const std::lock_guard<std::mutex> hold(_lock);
    StopWaiting(voice);
    _mixer.Stop(voice);
}

} // namespace engine
