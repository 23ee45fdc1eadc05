#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class ParticleEmitter;
} // namespace engine

namespace tenfold {

class Int;

// The chain's fill bar above the board: it fills as the chain gathers stacks and sparkles at its border
// once they are enough to upgrade. One shared instance of the "ComboFillBar" template, made on first use.
class ComboFillBar : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "ComboFillBar";
    static constexpr float FILL_DURATION = 0.3f;
    // Every fill image covers half the bar when full.
    static constexpr float FULL_FILL_AMOUNT = 0.5f;

    std::vector<engine::Image*> FillImages;
    engine::Image* OverlayImage = nullptr;
    std::vector<engine::ParticleEmitter*> BorderParticles;
    // Chains shorter than this count as empty.
    Int* MinBlocksCountToMerge = nullptr;
    // Fades the bar in while a chain fills it and out when it empties (optional), so that it never stands
    // over the board empty.
    engine::CanvasGroup* Group = nullptr;

    // Shows the chain's stack sum in the chain's glow colour; 0 empties the bar.
    static void Show(float value, engine::Color color);

    // How full the bar is (0 to 1) for a value after the minimum was applied, `full` being the stacks an
    // upgrade takes. With nothing needed (full 0 or less) any value above 0 fills it.
    static float FillRatio(float value, int full);

    bool IsFull() const { return _full; }

protected:
    void Start() override;

private:
    void Fill(float value, engine::Color color);
    void RefreshParticles();

    engine::Sequence _animationSequence;
    bool _full = false;
};

} // namespace tenfold
