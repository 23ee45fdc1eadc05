#pragma once

#include "engine/core/Vector.h"
#include "engine/tween/Path.h"
#include "engine/tween/TweenCore.h"

#include <vector>

namespace engine {

class Node;

// Moves a node's local position along a path that starts where the node is when the tween starts, at
// constant speed (the ease then shapes the speed along the path).
class PathTween final : public TweenCore {
public:
    // Linear: the waypoints after the start. CubicBezier: per segment two control points and its end.
    PathTween(TweenManager* manager, Node& node, PathType type, std::vector<Vec3> points, double duration);

    const Path& GetPath() const { return _path; }

protected:
    void OnCapture() override;
    void ApplyCurve(int64_t loop, double progress) override;
    void ReleaseTarget() override;

private:
    Node* _node;
    PathType _type;
    std::vector<Vec3> _points;
    Path _path;
};

} // namespace engine
