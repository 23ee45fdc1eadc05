/*
 * Moves a node by building a path from its captured position and then writing the point for the
 * eased progress into its local position. OnCapture must come before ApplyCurve, and neither may
 * follow ReleaseTarget, which clears the node pointer.
 */
#include "engine/tween/PathTween.h"

#include "engine/scene/Node.h"

#include <utility>

namespace engine {

PathTween::PathTween(TweenManager* manager, Node& node, PathType type, std::vector<Vec3> points,
                     double duration)
    : TweenCore(manager, duration, DEFAULT_TWEEN_EASE), _node(&node), _type(type),
      _points(std::move(points)) {}

void PathTween::OnCapture() {
    std::vector<Vec3> points;
    points.reserve(_points.size() + 1);
    // The node's position supplies the first point, so 3k given Bézier points become the 3k + 1
    // that CubicBezier expects.
    points.push_back(_node->LocalPosition);
    points.insert(points.end(), _points.begin(), _points.end());
    _path = _type == PathType::Linear ? Path::Linear(points) : Path::CubicBezier(points);
}

void PathTween::ApplyCurve(int64_t loop, double progress) {
    (void)loop;
    // PointAt clamps, so an ease that overshoots waits at the path's end instead of leaving it.
    _node->LocalPosition = _path.PointAt(ApplyEase(GetEase(), static_cast<float>(progress)));
}

void PathTween::ReleaseTarget() {
    _node = nullptr;
    _points.clear();
}

} // namespace engine
