#pragma once

#include <cstddef>
#include <string>

namespace engine {
class World;
}

namespace tenfold {

class SoundsFacade;

// Where drivers come from. Effects borrow from a pool (taken from the front, given back at the back) and
// a new driver is made when it is empty; music has one looping driver of its own, which is never pooled.
// The active map names the driver playing each clip; the first player of a clip keeps the entry. The
// drivers are scene objects of the bound world; the pool and the map belong to the run's context and
// hold the drivers weakly, so a world taken down leaves nothing dangling. With no world bound no driver
// is made and nothing plays.
class AudioFactory {
public:
    static constexpr const char* AUDIO_PLAYER_NAME = "AudioPlayer";

    static void Bind(engine::World* world);

    static SoundsFacade* GetAudioDriver();
    static SoundsFacade* GetBgAudioDriver();
    static SoundsFacade* GetAudioDriverFromID(const std::string& id);
    static void AddToActivePool(const std::string& id, SoundsFacade* driver);
    // Takes `id` off the active map when this driver holds it.
    static void RemoveFromActivePool(const std::string& id, const SoundsFacade* driver);
    // Takes `id` off the active map when this driver holds it and puts the driver at the back of the pool,
    // reset for its next borrower. The music driver, a looping one and one already pooled stay out.
    static void AddToPool(const std::string& id, SoundsFacade* driver);

    static size_t PoolSize();
    static size_t DriversMade();
    static bool IsPooled(const SoundsFacade* driver);
};

} // namespace tenfold
