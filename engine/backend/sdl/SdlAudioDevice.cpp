#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/audio/ClipRegistry.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <string_view>

namespace engine {

SdlAudioDevice::SdlAudioDevice(ClipRegistry& clips) : _clips(clips), _mixer(OUTPUT_RATE) {}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
    }
    if (_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioDevice::Open() {
    if (_tried) {
        return IsOpen();
    }
    _tried = true;
    const auto begin = std::chrono::steady_clock::now();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no sound (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    _subsystemStarted = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver != nullptr && std::string_view(driver) == "dummy") {
        Log::Info("Audio: the dummy driver plays nothing; the game runs silent");
        return false;
    }
    if (!OpenOutput()) {
        Log::Info(std::string("Audio: no output device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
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
    want.channels = 1;
    want.samples = BUFFER_FRAMES;
    want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our mono float at 44.1 kHz to whatever the hardware takes.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    _paused = true;
    _silentSince = SDL_GetTicks64();
    return _device != 0;
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const auto frames = static_cast<size_t>(bytes) / sizeof(float);
    // SDL gives no promise of alignment beyond what its own buffers have; mix into our own and copy.
    float mixed[BUFFER_FRAMES];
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

void SdlAudioDevice::Lock() {
    if (_device != 0) {
        SDL_LockAudioDevice(_device);
    }
}

void SdlAudioDevice::Unlock() {
    if (_device != 0) {
        SDL_UnlockAudioDevice(_device);
    }
}

void SdlAudioDevice::Wake() {
    if (!_available || !_paused) {
        return;
    }
    Lock();
    const bool audible = _mixer.IsAudible();
    Unlock();
    if (!audible) {
        return;
    }
    if (_device == 0 && !OpenOutput()) {
        Log::Warning(std::string("Audio: the output could not be opened again (") + SDL_GetError() + ")");
        _available = false;
        return;
    }
    _drained.store(false, std::memory_order_relaxed);
    SDL_PauseAudioDevice(_device, 0);
    _paused = false;
}

void SdlAudioDevice::Update() {
    if (_device == 0) {
        return;
    }
    if (_paused) {
        if (SDL_GetTicks64() - _silentSince >= CLOSE_AFTER_MS) {
            SDL_CloseAudioDevice(_device);
            _device = 0;
        }
        return;
    }
    if (!_drained.load(std::memory_order_relaxed)) {
        return;
    }
    Lock();
    const bool audible = _mixer.IsAudible();
    _drained.store(false, std::memory_order_relaxed);
    Unlock();
    if (!audible) {
        SDL_PauseAudioDevice(_device, 1);
        _paused = true;
        _silentSince = SDL_GetTicks64();
    }
}

void SdlAudioDevice::Start(VoiceId voice, const std::string& clipId, const VoiceSettings& settings) {
    std::shared_ptr<const AudioClip> clip;
    if (settings.Volume > 0.f) {
        clip = _clips.Pcm(clipId);
        _unmade.erase(voice);
    } else {
        _unmade[voice] = clipId;
    }
    Lock();
    _mixer.Start(voice, std::move(clip), settings);
    Unlock();
    Wake();
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    std::shared_ptr<const AudioClip> clip;
    if (const auto it = _unmade.find(voice); it != _unmade.end() && volume > 0.f) {
        clip = _clips.Pcm(it->second);
        _unmade.erase(it);
    }
    Lock();
    if (clip != nullptr) {
        _mixer.Attach(voice, std::move(clip));
    }
    _mixer.SetVolume(voice, volume);
    Unlock();
    Wake();
}

void SdlAudioDevice::SetPitch(VoiceId voice, float pitch) {
    Lock();
    _mixer.SetPitch(voice, pitch);
    Unlock();
}

void SdlAudioDevice::Pause(VoiceId voice) {
    Lock();
    _mixer.Pause(voice);
    Unlock();
}

void SdlAudioDevice::Resume(VoiceId voice) {
    Lock();
    _mixer.Resume(voice);
    Unlock();
    Wake();
}

void SdlAudioDevice::Stop(VoiceId voice) {
    _unmade.erase(voice);
    Lock();
    _mixer.Stop(voice);
    Unlock();
}

} // namespace engine
