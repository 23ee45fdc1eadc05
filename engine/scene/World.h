#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/render/EstimatedTextMeasure.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class PointerTarget;

// The running scene and the frame loop's logic. One Frame(dt) does, in order: advance the clock, deliver
// queued pointer input, Start new components and Update active ones, resume routines whose wait is over,
// advance tweens, destroy what was marked for destruction. Backends call Frame and then draw.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    void Frame(double dt);

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    Scheduler& GetScheduler() { return _scheduler; }
    TweenManager& Tweens() { return *_tweens; }
    // Clips, the device and the voices of the sources on this world.
    AudioSystem& Audio() { return _audio; }
    Camera& GetCamera() { return _camera; }
    const Camera& GetCamera() const { return _camera; }
    // Character advances for laying text out in game code: the drawing backend's fonts once it gives
    // them (it must outlive its use here, or take them back with null), an estimate until then.
    const ITextMeasure& TextMeasure() const {
        return _textMeasure != nullptr ? *_textMeasure : _estimatedMeasure;
    }
    void SetTextMeasure(const ITextMeasure* measure) { _textMeasure = measure; }

    Node& Root() { return *_root; }
    Node& CreateNode(std::string name, Node* parent = nullptr);
    // Deferred to the end of the frame; the objects stay usable until then.
    void Destroy(Node& node);
    void Destroy(Component& component);

    void QueuePointer(PointerEvent event) { _pointerQueue.push_back(event); }
    bool IsPointerPressed() const { return _pointerPressed; }
    // Where touches began in this frame (canvas reference pixels), for tap effects.
    const std::vector<Vec2>& PointerDownsThisFrame() const { return _downsThisFrame; }
    // True while a frame could change what is shown without input: something animates or waits on time.
    bool IsBusy() const;

    // For Node and PointerTarget.
    void Register(Component& component);
    void AddPointerTarget(PointerTarget& target);
    void RemovePointerTarget(PointerTarget& target);

private:
    void DeliverPointer(const PointerEvent& event);
    // The topmost target under the point: by its press area, or by the area a pressed pointer enters.
    PointerTarget* Pick(Vec2 canvasPoint, bool whilePressed) const;
    void StartAndUpdate();
    void FlushDestroyed();
    void DestroyTree(Node& node);

    Clock _clock;
    Scheduler _scheduler;
    std::unique_ptr<TweenManager> _tweens;
    AudioSystem _audio;
    Camera _camera;
    EstimatedTextMeasure _estimatedMeasure;
    const ITextMeasure* _textMeasure = nullptr;
    std::unique_ptr<Node> _root;
    std::vector<Component*> _components;
    std::vector<Component*> _pendingStart;
    std::vector<Node*> _destroyNodes;
    std::vector<Component*> _destroyComponents;
    std::vector<PointerEvent> _pointerQueue;
    std::vector<Vec2> _downsThisFrame;
    std::vector<PointerTarget*> _pointerTargets;
    PointerTarget* _pressedTarget = nullptr;
    PointerTarget* _hoverTarget = nullptr;
    bool _pointerPressed = false;
    bool _tearingDown = false;
};

} // namespace engine
