/*
 * Keeps its own copy of a named template, refreshed once the effects context's binding number
 * changes. The pointer from Get refers to that copy, so use it at once instead of storing it.
 */
#include "game/presentation/effects/CachedTemplate.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/presentation/effects/EffectsContext.h"

namespace tenfold {

const engine::ObjectTemplate* CachedTemplate::Get() {
    if (_binding != EffectsContext::Binding()) {
        _binding = EffectsContext::Binding();
        _template.reset();
        _reportedMissing = false;
    }
    if (!_template) {
        if (const engine::ObjectTemplate* loaded = engine::Resources::Load(_name)) {
            _template = *loaded;
        }
    }
    // A missing template is looked up again on every call, so one registered later is still found;
    // only the message is limited.
    if (!_template && !_reportedMissing) {
        engine::Log::Error("[ERR][Effects] No object template named \"" + _name + "\"");
        _reportedMissing = true;
    }
    return _template ? &*_template : nullptr;
}

engine::Node* CachedTemplate::Instantiate(engine::Node& parent) {
    const engine::ObjectTemplate* loaded = Get();
    return loaded != nullptr ? &engine::Instantiate(*loaded, parent) : nullptr;
}

} // namespace tenfold
