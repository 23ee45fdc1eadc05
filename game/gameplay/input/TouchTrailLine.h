#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class LineRenderer;
class Node;
class SpriteRenderer;
class TextRenderer;
class World;
} // namespace engine

namespace tenfold {

// The line drawn through the chain while a finger is down, and the chip beside it that shows the chain's
// stack total toward an upgrade. One for the whole run: made on first use from the "TouchTrailLine" object
// template under the bound world's root, then kept in the run's context. The node's LineRenderer (added
// when the template has none) holds the chain's points, colour, width and drawing order; it is not drawn
// itself (a strip's corners are mitred, square at a right angle). The trail draws it as one segment per
// step and a dot at every point, so ends and corners are round: a core in the chain's colour over an edge
// in a colour that stands out on that face. It draws above the block faces and under the digits of the
// chain's blocks (which rise above it while highlighted).
class TouchTrailLine : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "TouchTrailLine";
    // Lifts the line from the blocks' centres onto their faces.
    static constexpr engine::Vec3 POINT_OFFSET{0.5f, 0.5f, 0.f};
    // The edge shows this far on each side of the core (board units).
    static constexpr float EDGE_WIDTH = 0.035f;
    // The chip's centre from the face centre of the chain's last block: below it, or above it when the
    // block is on the bottom row (nothing of the board lies below that).
    static constexpr float CHIP_OFFSET_Y = 0.64f;

    // What the chip says about the chain.
    struct ChainTotal {
        // The chain's stack sum, and the sum an upgrade takes.
        int Total = 0;
        int Target = 10;
        // The number the last block becomes on release; 0 when the chain will not upgrade.
        int Becomes = 0;
        engine::Color Face = engine::Color::White();
        engine::Color BecomesFace = engine::Color::White();
        // The chip sits above the last block instead of below it.
        bool Above = false;
    };

    // Where the trail is made; forgets any trail made before.
    static void Bind(engine::World* world);
    // The trail, made on first use; null when it cannot be made (warned about once).
    static TouchTrailLine* Acquire();
    // Hides the trail if it was made; never makes it.
    static void HideExisting();

    // Sets the core's colour, `count` points, and the points at `positions` shifted by POINT_OFFSET; the
    // edge and the round joints follow.
    void AddPoint(int count, engine::Color color, const std::vector<engine::Vec3>& positions);
    // Shows the chip at the face centre of the last point given to AddPoint.
    void ShowTotal(const ChainTotal& total);
    // Hides the line (a single point at the origin) and the chip.
    void HideLines();
    void EndedTouch() { HideLines(); }

    // The chip's text for a chain total: "7/10".
    static std::string TotalText(int total, int target);
    // White or dark ink, whichever reads better on `face` (WCAG contrast).
    static engine::Color InkOn(engine::Color face);

    // For tests: the chip's parts; null before the chip was first shown.
    const engine::Node* Chip() const { return _chip; }
    const engine::TextRenderer* ChipText() const { return _chipText; }
    const engine::TextRenderer* ChipBecomesText() const { return _becomesText; }
    int VisibleJoints() const { return _visibleJoints; }
    int VisibleSegments() const { return _visibleSegments; }

private:
    engine::LineRenderer& Line();
    void Redraw(engine::Color edgeColor);
    engine::SpriteRenderer& Joint(size_t index, bool edge);
    engine::LineRenderer& Segment(size_t index, bool edge);
    void BuildChip();

    std::vector<engine::SpriteRenderer*> _edgeJoints;
    std::vector<engine::SpriteRenderer*> _coreJoints;
    std::vector<engine::LineRenderer*> _edgeSegments;
    std::vector<engine::LineRenderer*> _coreSegments;
    int _visibleJoints = 0;
    int _visibleSegments = 0;
    engine::Vec3 _lastPoint{};
    engine::Node* _chip = nullptr;
    engine::SpriteRenderer* _chipFace = nullptr;
    engine::TextRenderer* _chipText = nullptr;
    engine::Node* _becomes = nullptr;
    engine::SpriteRenderer* _becomesFace = nullptr;
    engine::TextRenderer* _becomesText = nullptr;
};

} // namespace tenfold
