#include "game/gameplay/input/TouchTrailLine.h"

#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/GameContext.h"

#include <algorithm>

namespace tenfold {

namespace {

struct TouchTrailLineState {
    engine::World* World = nullptr;
    engine::WeakRef<TouchTrailLine> Instance;
    bool Warned = false;
};

TouchTrailLineState& GetState() {
    return GameContext::Current().Get<TouchTrailLineState>();
}

} // namespace

void TouchTrailLine::Bind(engine::World* world) {
    TouchTrailLineState& state = GetState();
    state.World = world;
    state.Instance.Reset();
    state.Warned = false;
}

TouchTrailLine* TouchTrailLine::Acquire() {
    TouchTrailLineState& state = GetState();
    if (TouchTrailLine* trail = state.Instance.Get(); trail != nullptr && !trail->IsBeingDestroyed()) {
        return trail;
    }
    state.Instance.Reset();
    const engine::ObjectTemplate* objectTemplate = engine::Resources::Load(TEMPLATE_NAME);
    if (state.World == nullptr || objectTemplate == nullptr) {
        if (!state.Warned) {
            state.Warned = true;
            engine::Log::Warning(
                state.World == nullptr
                    ? "[WARN][Input] No world bound for the touch trail; it is not drawn"
                    : "[WARN][Input] No \"TouchTrailLine\" template; the touch trail is not drawn");
        }
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(*objectTemplate, state.World->Root());
    TouchTrailLine* trail = node.GetComponentInChildren<TouchTrailLine>();
    if (trail == nullptr) {
        trail = &node.AddComponent<TouchTrailLine>();
    }
    state.Instance = engine::WeakRef<TouchTrailLine>(trail);
    return trail;
}

void TouchTrailLine::HideExisting() {
    if (TouchTrailLine* trail = GetState().Instance.Get(); trail != nullptr && !trail->IsBeingDestroyed()) {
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
