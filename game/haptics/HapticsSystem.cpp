/*
 * Turns a preset request into at most one call on the bound device. PlayHapticPattern tests the
 * switch and the device first, then CallOf maps the preset to a device call or to nothing. All of
 * it works on one HapticsState in the current GameContext, which Initialize fills from the
 * database and ToggleHaptics changes and saves.
 */
#include "game/haptics/HapticsSystem.h"

#include "game/core/GameContext.h"
#include "game/variables/DBManager.h"
#include "game/variables/IntRange.h"
#include "platform/haptics/IHaptics.h"

#include <optional>

namespace tenfold {

namespace {

struct HapticsState {
    platform::IHaptics* Device = nullptr;
    // On for a fresh install.
    bool Enabled = true;
    bool Initialized = false;
};

HapticsState& GetState() {
    return GameContext::Current().Get<HapticsState>();
}

std::optional<platform::HapticCall> CallOf(HapticTypes presetType) {
    switch (presetType) {
    case HapticTypes::Selection:
    case HapticTypes::SoftImpact:
        return platform::HapticCall::Selection;
    case HapticTypes::Success:
        return platform::HapticCall::Success;
    case HapticTypes::Warning:
        return platform::HapticCall::Warning;
    case HapticTypes::Failure:
        return platform::HapticCall::Failure;
    case HapticTypes::LightImpact:
        return platform::HapticCall::LightImpact;
    case HapticTypes::MediumImpact:
        return platform::HapticCall::MediumImpact;
    case HapticTypes::HeavyImpact:
        return platform::HapticCall::HeavyImpact;
    case HapticTypes::RigidImpact:
        return platform::HapticCall::Vibration;
    case HapticTypes::None:
        return std::nullopt;
    }
    // Reached by a value cast to the enum that matches no case; it plays nothing, as None does.
    return std::nullopt;
}

} // namespace

void HapticsSystem::SetDevice(platform::IHaptics* device) {
    GetState().Device = device;
}

platform::IHaptics* HapticsSystem::Device() {
    return GetState().Device;
}

void HapticsSystem::Initialize() {
    HapticsState& state = GetState();
    const std::optional<int32_t> stored = DBManager::LoadInt(nullptr, HAPTICS_KEY, IntRange{});
    // A missing entry counts as 1, so haptics are on; a stored 0 turns them off, and so would
    // another value such as 2.
    state.Enabled = stored.value_or(1) == 1;
    state.Initialized = true;
}

bool HapticsSystem::IsInitialized() {
    return GetState().Initialized;
}

void HapticsSystem::ToggleHaptics() {
    HapticsState& state = GetState();
    // This flips the value in memory, so Initialize has to run first, or the default would be
    // flipped and saved over the stored choice.
    state.Enabled = !state.Enabled;
    DBManager::SetInt(nullptr, HAPTICS_KEY, state.Enabled ? 1 : 0);
}

bool HapticsSystem::IsHapticEnabled() {
    return GetState().Enabled;
}

void HapticsSystem::PlayHapticPattern(HapticTypes presetType) {
    const HapticsState& state = GetState();
    if (!state.Enabled || state.Device == nullptr) {
        return;
    }
    if (const std::optional<platform::HapticCall> call = CallOf(presetType)) {
        state.Device->Play(*call);
    }
}

} // namespace tenfold
