#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <optional>
#include <string>

namespace engine {
class Image;
class Node;
class TextRenderer;
} // namespace engine

namespace tenfold {

// One goal counter of the HUD: the goal's block picture and the count still to collect, counting down
// unit by unit; a tick replaces the count once it reaches 0.
class GameHudGoalBlock : public engine::Component {
public:
    static constexpr float DEFAULT_ANIMATION_DURATION = 0.08f;

    engine::Image* BlockColorImage = nullptr;
    engine::Image* BlockShadowImage = nullptr;
    engine::Image* BlockHighlightImage = nullptr;
    engine::TextRenderer* TargetCountText = nullptr;
    // Seconds per counted unit.
    float AnimationDuration = DEFAULT_ANIMATION_DURATION;
    engine::Node* TickImage = nullptr;

    // Without a sprite the three images take the colours; with one the face shows it in white and the
    // shadow and highlight hide. Shows the count at once and activates the block.
    void SetUp(const std::string& sprite, engine::Color ballColor, engine::Color shadowColor,
               engine::Color highlightColor, int targetCount, std::optional<int> colorIndex);
    // Counts the shown number down (or jumps up) to targetCount.
    void UpdateCount(int targetCount);

    std::optional<int> ColorIndex() const { return _colorIndex; }
    int CurrentCount() const { return _previousCount; }

protected:
    void OnDisable() override;

private:
    void ShowCount(int count);
    void ApplyDoneLook(int count);

    std::optional<int> _colorIndex;
    int _previousCount = 0;
    engine::Tween _tween;
};

} // namespace tenfold
