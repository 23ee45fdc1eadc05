/*
 * Plays a haptic and then a sound for a static call, reaching the sounds through the component
 * that last ran Awake. Each of the feedback calls fetches that component first and gives neither
 * haptic nor sound when there is none. A missing sound set silences only the sound, since the
 * haptic has already been asked for.
 */
#include "game/haptics/UIFeedbacks.h"

#include "engine/core/WeakRef.h"
#include "game/core/Constants.h"
#include "game/core/GameContext.h"
#include "game/haptics/HapticsSystem.h"
#include "game/sounds/GameplaySounds.h"
#include "game/sounds/SelectionSounds.h"

namespace tenfold {

namespace {

struct UIFeedbacksState {
    engine::WeakRef<UIFeedbacks> Instance;
};

UIFeedbacksState& GetState() {
    return GameContext::Current().Get<UIFeedbacksState>();
}

} // namespace

// The parameter types carry the namespace because the members GameplaySounds and SelectionSounds
// hide the class names here. Plain pointers are kept, so what they point at must outlive this
// component.
UIFeedbacks::UIFeedbacks(tenfold::GameplaySounds* gameplaySounds, tenfold::SelectionSounds* selectionSounds,
                         Int* stackMergeCount)
    : GameplaySounds(gameplaySounds), SelectionSounds(selectionSounds), StackMergeCount(stackMergeCount) {}

void UIFeedbacks::Awake() {
    GetState().Instance = engine::WeakRef<UIFeedbacks>(this);
    if (StackMergeCount != nullptr) {
        Constants::Init(StackMergeCount);
    }
}

UIFeedbacks* UIFeedbacks::Instance() {
    UIFeedbacks* instance = GetState().Instance.Get();
    // A component marked for destruction can still be reached through the weak reference, so it is
    // treated as gone.
    return instance != nullptr && !instance->IsBeingDestroyed() ? instance : nullptr;
}

void UIFeedbacks::PlayButtonClick() const {
    if (GameplaySounds != nullptr) {
        GameplaySounds->PlayButtonClickSound();
    }
}

void UIFeedbacks::ButtonPressedLow() {
    const UIFeedbacks* instance = Instance();
    if (instance == nullptr) {
        return;
    }
    HapticsSystem::PlaySelectionHaptic();
    instance->PlayButtonClick();
}

void UIFeedbacks::ButtonPressedMed() {
    const UIFeedbacks* instance = Instance();
    if (instance == nullptr) {
        return;
    }
    HapticsSystem::PlayLightHaptic();
    instance->PlayButtonClick();
}

void UIFeedbacks::TileSelected(int count) {
    const UIFeedbacks* instance = Instance();
    if (instance == nullptr) {
        return;
    }
    HapticsSystem::PlaySelectionHaptic();
    if (instance->SelectionSounds != nullptr) {
        instance->SelectionSounds->NumberSelected(count);
    }
}

} // namespace tenfold
