#include "game/presentation/effects/BlockMergeAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/MergeAnimationConfig.h"

#include <string>
#include <utility>

namespace tenfold {

namespace {

// A block not wired to the shared timing still moves, with the built-in values.
const MergeAnimationConfig& ConfigOrDefault(const MergeAnimationConfig* config) {
    static const MergeAnimationConfig fallback;
    return config != nullptr ? *config : fallback;
}

constexpr float FACE_CENTRE_OFFSET = 0.5f;

} // namespace

float BlockMergeAnimation::Move(std::vector<engine::Vec3> destination, int index,
                                std::function<void()> callback) {
    const MergeAnimationConfig& config = ConfigOrDefault(Config);
    const int pointCount = static_cast<int>(destination.size());
    if (index < 0 || index >= pointCount - 1) {
        // Nothing to follow: the block is where it would arrive, and the caller still hears of it.
        engine::Log::Warning("[WARN][BlockMergeAnimation] No chain points after index " +
                             std::to_string(index) + " of " + std::to_string(pointCount) +
                             "; finishing at once");
        Arrive(callback);
        return config.NextMoveWait;
    }
    std::vector<engine::Vec3> path(destination.begin() + index + 1, destination.end());
    // The chain's points are face centres (the trail passes through them); a block's origin is its cell's
    // lower-left corner, half a unit down and left of its face centre.
    for (engine::Vec3& point : path) {
        point = {point.x - FACE_CENTRE_OFFSET, point.y - FACE_CENTRE_OFFSET, 0.f};
    }
    const float duration = config.MoveDuration * static_cast<float>(path.size());
    engine::Node& node = GetNode();
    engine::Tween flight = engine::Tweens::MovePath(node, std::move(path), duration).SetEase(config.MoveEase);
    const auto arrive = [this, callback = std::move(callback)] { Arrive(callback); };
    _moveSequence = engine::Sequence(GetWorld().Tweens());
    _moveSequence.Append(flight).SetLink(*this).OnComplete(arrive);
    return config.NextMoveWait;
}

void BlockMergeAnimation::Arrive(const std::function<void()>& callback) {
    GetNode().SetActive(false);
    if (callback) {
        callback();
    }
}

void BlockMergeAnimation::PropellerMerge() {
    GetNode().SetActive(false);
}

const BlockStyleInfo& BlockMergeAnimation::GetStyleInfo(int index) const {
    static const BlockStyleInfo plain;
    if (Config == nullptr || Config->ColorConfig == nullptr) {
        return plain;
    }
    return Config->ColorConfig->GetStyleForIndex(index);
}

float BlockMergeAnimation::WaitTime() const {
    return ConfigOrDefault(Config).TotalTweenDuration();
}

float BlockMergeAnimation::GetDeltaMultiplier(float distance) {
    if (distance < 1.1f) {
        return 0.f;
    }
    return distance < 2.f ? 1.f : 1.6f;
}

BlockMergeAnimation& AttachMergeAnimation(engine::Node& blockNode, const MergeAnimationConfig* config) {
    auto& animation = blockNode.AddComponent<BlockMergeAnimation>();
    animation.Config = config;
    if (Block* block = blockNode.GetComponent<Block>()) {
        block->MergeAnimation = &animation;
    }
    return animation;
}

} // namespace tenfold
