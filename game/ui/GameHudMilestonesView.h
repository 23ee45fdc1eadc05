#pragma once

#include "engine/scene/Component.h"
#include "game/gameplay/IMilestoneTracker.h"

#include <vector>

namespace engine {
class Node;
struct ObjectTemplate;
} // namespace engine

namespace engine {
class Image;
}

namespace tenfold {

class GameHudMilestonesItems;
class GameStateInfo;

// The milestone row of the HUD: badges from the level's start number to its target, at most
// MaxMilestones of them (evenly spread when the range is longer). The badge in progress is where merge
// points fly; badges complete as the level's highest number passes them. It is the live record's
// milestone tracker from its start until it goes.
class GameHudMilestonesView : public engine::Component, public IMilestoneTracker {
public:
    static constexpr int DEFAULT_MAX_MILESTONES = 5;
    static constexpr float DEFAULT_SPACING = 150.f;

    tenfold::GameStateInfo* GameStateInfo = nullptr;
    // Makes one badge (a node carrying GameHudMilestonesItems).
    const engine::ObjectTemplate* MilestoneTemplate = nullptr;
    // The badges are laid out in a centred row under it, Spacing canvas pixels apart.
    engine::Node* MilestonesParent = nullptr;
    // Where points fly when no badge is in progress.
    engine::Node* ScoreRect = nullptr;
    int MaxMilestones = DEFAULT_MAX_MILESTONES;
    float Spacing = DEFAULT_SPACING;
    // Optional: the line that joins the badges, and its filled part, which reaches the badge in progress
    // (all of it once the target is reached). Both are sized to the row; the fill is horizontal.
    engine::Image* Track = nullptr;
    engine::Image* Progress = nullptr;

    // The board-world point under the badge in progress, else under ScoreRect.
    engine::Vec3 GetPosition() override;
    // Completes every badge the record's CurrentNumber has passed; true when a badge other than the last
    // was passed (passing only the target badge gives false).
    bool MilestoneUpdated() override;

    // Registers with the record and builds the badges from its MilestoneStartNumber and TargetNumber.
    void Build();

    const std::vector<GameHudMilestonesItems*>& Milestones() const { return _milestones; }
    GameHudMilestonesItems* CurrentMilestone() const { return _currentMilestone; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    GameHudMilestonesItems* MakeBadge();
    void LayOut();
    void ShowProgress();
    size_t IndexOf(const GameHudMilestonesItems* badge) const;

    std::vector<GameHudMilestonesItems*> _milestones;
    GameHudMilestonesItems* _currentMilestone = nullptr;
};

} // namespace tenfold
