/*
 * Builds the milestone row from the game record and moves the badge in progress along it. Start
 * calls Build, which registers the row, makes and places the badges, and puts the first in
 * progress. Later MilestoneUpdated compares the record's current number with the badges and
 * advances _currentMilestone, which GetPosition and ShowProgress read. That pointer is null when
 * the row is empty or its target is completed.
 */
#include "game/ui/GameHudMilestonesView.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/ui/GameHudMilestonesItems.h"
#include "game/ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace tenfold {

void GameHudMilestonesView::Start() {
    Build();
}

void GameHudMilestonesView::OnDestroy() {
    // The record outlives the HUD.
    if (GameStateInfo != nullptr && GameStateInfo->MilestoneTracker == this) {
        // Cleared only while this row is still the registered tracker, so one that has since taken
        // its place stays registered.
        GameStateInfo->MilestoneTracker = nullptr;
    }
}

GameHudMilestonesItems* GameHudMilestonesView::MakeBadge() {
    if (MilestoneTemplate == nullptr || MilestonesParent == nullptr) {
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(*MilestoneTemplate, *MilestonesParent);
    auto* badge = node.GetComponentInChildren<GameHudMilestonesItems>();
    // A template without the badge component would leave a stray node under the parent, so the new
    // node goes again.
    if (badge == nullptr) {
        GetWorld().Destroy(node);
    }
    return badge;
}

void GameHudMilestonesView::Build() {
    if (GameStateInfo == nullptr) {
        engine::Log::Error("[ERR][Milestones] No game record wired; the milestone row stays empty");
        return;
    }
    GameStateInfo->MilestoneTracker = this;
    _milestones.clear();
    _currentMilestone = nullptr;
    const int target = GameStateInfo->TargetNumber - 1;
    const int start = GameStateInfo->MilestoneStartNumber - 1;
    const int diff = target - start;
    // Both ends count, hence the + 1: numbers 3 to 6 give a diff of 3 and four badges. A target
    // below the start gives a count of zero or less, and the row stays empty.
    const int count = diff < MaxMilestones ? diff + 1 : MaxMilestones;
    // The spread is worked out in single precision, as the row always has been.
    const float stride =
        MaxMilestones > 0 ? static_cast<float>(diff) / static_cast<float>(MaxMilestones) : 0.f;
    for (int i = 0; i < count; ++i) {
        GameHudMilestonesItems* badge = MakeBadge();
        if (badge == nullptr) {
            engine::Log::Error(
                "[ERR][Milestones] The milestone template makes no badge; the row is cut short");
            break;
        }
        // For numbers 1 to 8 with five badges, diff is 7 and stride 1.4; the steps round up to 0,
        // 2, 3, 5, and the last badge takes the target, so the row shows 1, 3, 4, 6, 8.
        const int step =
            diff <= MaxMilestones ? i : static_cast<int>(std::ceil(stride * static_cast<float>(i)));
        // The final slot is pinned to the target whatever its step, so a full row ends on it.
        const bool last = i == count - 1 || start + step >= target;
        const int index = last ? target : start + step;
        badge->Init(index);
        _milestones.push_back(badge);
        if (index >= target) {
            badge->SetTarget();
            break;
        }
    }
    LayOut();
    if (!_milestones.empty()) {
        _currentMilestone = _milestones.front();
        _currentMilestone->SetInProgress();
    }
    ShowProgress();
}

void GameHudMilestonesView::LayOut() {
    const float middle = 0.5f * static_cast<float>(_milestones.size() - (_milestones.empty() ? 0 : 1));
    for (size_t i = 0; i < _milestones.size(); ++i) {
        engine::Node& node = _milestones[i]->GetNode();
        node.LocalPosition = {(static_cast<float>(i) - middle) * Spacing, 0.f, 0.f};
    }
    const float length = 2.f * middle * Spacing;
    for (engine::Image* line : {Track, Progress}) {
        if (line != nullptr) {
            line->Size.x = length;
        }
    }
}

void GameHudMilestonesView::ShowProgress() {
    if (Progress == nullptr) {
        return;
    }
    const size_t gaps = _milestones.size() > 1 ? _milestones.size() - 1 : 0;
    // A single badge has no gap to divide by: the line is empty while it is in progress and full
    // once it is completed.
    if (gaps == 0) {
        Progress->FillAmount = _currentMilestone == nullptr ? 1.f : 0.f;
        return;
    }
    // With the third of five badges in progress, two of four gaps are behind it and the fill is
    // 0.5.
    const size_t reached = _currentMilestone == nullptr ? gaps : IndexOf(_currentMilestone);
    Progress->FillAmount = static_cast<float>(reached) / static_cast<float>(gaps);
}

size_t GameHudMilestonesView::IndexOf(const GameHudMilestonesItems* badge) const {
    const auto it = std::find(_milestones.begin(), _milestones.end(), badge);
    return static_cast<size_t>(it - _milestones.begin());
}

engine::Vec3 GameHudMilestonesView::GetPosition() {
    if (_currentMilestone != nullptr) {
        return UIRect::BoardPointOf(_currentMilestone->GetNode());
    }
    return ScoreRect != nullptr ? UIRect::BoardPointOf(*ScoreRect) : engine::Vec3{};
}

bool GameHudMilestonesView::MilestoneUpdated() {
    if (_currentMilestone == nullptr || GameStateInfo == nullptr || _milestones.empty()) {
        return false;
    }
    const int reached = GameStateInfo->CurrentNumber;
    GameHudMilestonesItems* last = _milestones.back();
    bool passed = false;
    // One merge can pass several badges. A row of n needs at most n - 1 advances and one more turn
    // to complete the target, which is what the bound allows.
    for (size_t repeat = 0; repeat < _milestones.size(); ++repeat) {
        // Number() is one less than the number shown, so a badge completes as soon as its own
        // number is reached: at 4, the badge showing 4 is done and the next is in progress.
        if (_currentMilestone->Number() < reached && _currentMilestone != last) {
            _currentMilestone->SetCompleted();
            const size_t next = std::min(IndexOf(_currentMilestone) + 1, _milestones.size() - 1);
            _currentMilestone = _milestones[next];
            _currentMilestone->SetInProgress();
            passed = true;
            continue;
        }
        if (reached == last->Number() + 1 && _currentMilestone == last) {
            _currentMilestone->SetCompleted();
            _currentMilestone = nullptr;
        }
        break;
    }
    ShowProgress();
    return passed;
}

} // namespace tenfold
