#pragma once

#include "engine/scene/Component.h"

namespace tenfold {

class GameplaySounds;
class Int;
class SelectionSounds;

// One-call feedback (a haptic, then a sound) for buttons and the selection chain, so a screen makes a
// single call. One lives in the scene; the static calls reach it through a weak reference held in the
// run's context and do nothing once it is gone (or before it was made). Made with its sound sets and
// the stack-to-merge variable, which it hands to the gameplay constants on creation.
class UIFeedbacks : public engine::Component {
public:
    static constexpr float BUTTON_CLICK_VOLUME = 0.7f;

    UIFeedbacks() = default;
    UIFeedbacks(tenfold::GameplaySounds* gameplaySounds, tenfold::SelectionSounds* selectionSounds,
                Int* stackMergeCount);

    // Selection haptic, then the gameplay button click.
    static void ButtonPressedLow();
    // Light haptic, then the gameplay button click.
    static void ButtonPressedMed();
    // A block joined the selection chain, which is now `count` long: selection haptic, then the chain's
    // selection sound.
    static void TileSelected(int count);

    // The instance the static calls use, or null.
    static UIFeedbacks* Instance();

    tenfold::GameplaySounds* GameplaySounds = nullptr;
    tenfold::SelectionSounds* SelectionSounds = nullptr;
    Int* StackMergeCount = nullptr;

protected:
    void Awake() override;

private:
    void PlayButtonClick() const;
};

} // namespace tenfold
