#include "game/gameplay/input/TouchTrailLine.h"

#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace tenfold {

engine::World* TouchTrailLine::_world = nullptr;
engine::WeakRef<TouchTrailLine> TouchTrailLine::_instance;
bool TouchTrailLine::_warned = false;

void TouchTrailLine::Bind(engine::World* world) {
    _world = world;
    _instance.Reset();
    _warned = false;
}

TouchTrailLine* TouchTrailLine::Acquire() {
    if (TouchTrailLine* trail = _instance.Get(); trail != nullptr && !trail->IsBeingDestroyed()) {
        return trail;
    }
    _instance.Reset();
    const engine::ObjectTemplate* objectTemplate = engine::Resources::Load(TEMPLATE_NAME);
    if (_world == nullptr || objectTemplate == nullptr) {
        if (!_warned) {
            _warned = true;
            engine::Log::Warning(
                _world == nullptr
                    ? "[WARN][Input] No world bound for the touch trail; it is not drawn"
                    : "[WARN][Input] No \"TouchTrailLine\" template; the touch trail is not drawn");
        }
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(*objectTemplate, _world->Root());
    TouchTrailLine* trail = node.GetComponentInChildren<TouchTrailLine>();
    if (trail == nullptr) {
        trail = &node.AddComponent<TouchTrailLine>();
    }
    _instance = engine::WeakRef<TouchTrailLine>(trail);
    return trail;
}

void TouchTrailLine::HideExisting() {
    if (TouchTrailLine* trail = _instance.Get(); trail != nullptr && !trail->IsBeingDestroyed()) {
        trail->EndedTouch();
    }
}

void TouchTrailLine::AddPoint(int count, engine::Color color, const std::vector<engine::Vec3>& positions) {
    engine::LineRenderer& line = Line();
    line.StartColor = color;
    line.EndColor = color;
    line.SetPositionCount(count);
    const size_t filled = std::min(line.Points.size(), positions.size());
    for (size_t i = 0; i < filled; ++i) {
        line.Points[i] = positions[i] + POINT_OFFSET;
    }
}

void TouchTrailLine::HideLines() {
    engine::LineRenderer& line = Line();
    line.SetPositionCount(1);
    line.Points[0] = engine::Vec3{};
}

engine::LineRenderer& TouchTrailLine::Line() {
    if (auto* line = GetNode().GetComponent<engine::LineRenderer>()) {
        return *line;
    }
    return GetNode().AddComponent<engine::LineRenderer>();
}

} // namespace tenfold
