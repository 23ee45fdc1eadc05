/*
 * Gets a test past the goal card by pressing its button through the world's pointer queue, as a
 * player would.
 */
#include "support/LevelCard.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/ui/LevelInfo.h"

namespace tenfold::harness {

namespace {

bool CardUp() {
    const LevelInfo* card = LevelInfo::Instance();
    return card != nullptr && card->GetNode().ActiveInHierarchy();
}

} // namespace

bool ContinuePastLevelCard(engine::World& world, engine::HeadlessRunner& runner) {
    // No card counts as success; a card without a button cannot be pressed away and counts as
    // failure.
    if (!CardUp() || LevelInfo::Instance()->ContinueButton == nullptr) {
        return !CardUp();
    }
    const engine::Button* button = LevelInfo::Instance()->ContinueButton;
    if (!runner.RunUntil([button] { return button->IsInteractable(); }, 2.0)) {
        return false;
    }
    const engine::Vec3 centre = button->GetNode().WorldPosition();
    // Stepping after each event lets the press be handled before the release is queued.
    for (const engine::PointerPhase phase : {engine::PointerPhase::Down, engine::PointerPhase::Up}) {
        world.QueuePointer({phase, {centre.x, centre.y}});
        runner.Step();
    }
    return !CardUp();
}

} // namespace tenfold::harness
