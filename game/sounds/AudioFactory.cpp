/*
 * Lends out audio drivers and keeps track of them in one state object per game context. A driver
 * leaves the front of the queue, can be entered in the active map under its clip, and comes back
 * through AddToPool, which clears that entry before queueing it. Bind has to supply a world first,
 * since new drivers are built as nodes in it.
 */
#include "game/sounds/AudioFactory.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/core/GameContext.h"
#include "game/sounds/SoundsFacade.h"

#include <algorithm>
#include <deque>
#include <map>

namespace tenfold {

namespace {

using DriverRef = engine::WeakRef<SoundsFacade>;

struct AudioFactoryState {
    engine::World* World = nullptr;
    std::deque<DriverRef> Pool;
    std::map<std::string, DriverRef, std::less<>> Active;
    DriverRef Background;
    // Counts drivers built since the world last changed, the music driver included.
    size_t Made = 0;
};

AudioFactoryState& GetState() {
    return GameContext::Current().Get<AudioFactoryState>();
}

SoundsFacade* MakeDriver(AudioFactoryState& state) {
    // Callers must expect null: without a world there is nowhere to create the node.
    if (state.World == nullptr) {
        return nullptr;
    }
    engine::Node& node = state.World->CreateNode(AudioFactory::AUDIO_PLAYER_NAME);
    auto& source = node.AddComponent<engine::AudioSource>();
    ++state.Made;
    return &node.AddComponent<SoundsFacade>(&source);
}

} // namespace

void AudioFactory::Bind(engine::World* world) {
    AudioFactoryState& state = GetState();
    // Binding the same world again keeps the pool, the map and the count.
    if (state.World == world) {
        return;
    }
    // Drivers of another world are no use here.
    state = AudioFactoryState{};
    state.World = world;
}

SoundsFacade* AudioFactory::GetAudioDriver() {
    AudioFactoryState& state = GetState();
    // References that no longer resolve, or whose driver is being destroyed, are dropped on the
    // way: with a dead entry, A and B queued, the first round discards the dead one, the second
    // returns A, and B stays.
    while (!state.Pool.empty()) {
        SoundsFacade* driver = state.Pool.front().Get();
        state.Pool.pop_front();
        if (driver != nullptr && !driver->IsBeingDestroyed()) {
            return driver;
        }
    }
    return MakeDriver(state);
}

SoundsFacade* AudioFactory::GetBgAudioDriver() {
    AudioFactoryState& state = GetState();
    // The reference is weak, so once the music driver is gone the next call builds a new one.
    if (SoundsFacade* driver = state.Background.Get()) {
        return driver;
    }
    SoundsFacade* driver = MakeDriver(state);
    if (driver == nullptr) {
        return nullptr;
    }
    driver->AudioSource->SetLoop(true);
    state.Background = DriverRef(driver);
    return driver;
}

SoundsFacade* AudioFactory::GetAudioDriverFromID(const std::string& id) {
    AudioFactoryState& state = GetState();
    const auto it = state.Active.find(id);
    // Null covers both an unknown clip and an entry whose driver no longer exists.
    return it != state.Active.end() ? it->second.Get() : nullptr;
}

void AudioFactory::AddToActivePool(const std::string& id, SoundsFacade* driver) {
    if (driver == nullptr) {
        return;
    }
    AudioFactoryState& state = GetState();
    // try_emplace leaves an existing entry untouched, which keeps the clip's first player in
    // place.
    auto [it, added] = state.Active.try_emplace(id, DriverRef(driver));
    // An entry whose driver is gone is free again.
    if (!added && it->second.Get() == nullptr) {
        it->second = DriverRef(driver);
    }
}

void AudioFactory::RemoveFromActivePool(const std::string& id, const SoundsFacade* driver) {
    AudioFactoryState& state = GetState();
    // Another driver playing the same clip keeps its entry.
    if (const auto it = state.Active.find(id); it != state.Active.end() && it->second.Is(driver)) {
        state.Active.erase(it);
    }
}

void AudioFactory::AddToPool(const std::string& id, SoundsFacade* driver) {
    if (driver == nullptr) {
        return;
    }
    // Runs before the checks below, so a driver that is refused by the pool still gives up its
    // clip.
    RemoveFromActivePool(id, driver);
    AudioFactoryState& state = GetState();
    // Queueing a driver twice would hand the same one to two borrowers.
    if (state.Background.Is(driver) || driver->IsLooping() || IsPooled(driver)) {
        return;
    }
    driver->ResetForPool();
    state.Pool.emplace_back(driver);
}

size_t AudioFactory::PoolSize() {
    return GetState().Pool.size();
}

size_t AudioFactory::DriversMade() {
    return GetState().Made;
}

bool AudioFactory::IsPooled(const SoundsFacade* driver) {
    const std::deque<DriverRef>& pool = GetState().Pool;
    return std::any_of(pool.begin(), pool.end(), [driver](const DriverRef& ref) { return ref.Is(driver); });
}

} // namespace tenfold
