/*
 * Runs the "+n" preview through one shared instance held in the current GameContext's state.
 * Create asks for it with Get, Hide with Existing, and both do nothing when they are given null.
 */
#include "game/presentation/NumberAffirmation.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/Constants.h"
#include "game/core/GameContext.h"
#include "game/gameplay/IncrementCount.h"
#include "game/presentation/affirmations/TextAffirmationsConfig.h"
#include "game/presentation/effects/SharedEffect.h"

#include <string>

namespace tenfold {

namespace {

struct NumberAffirmationState {
    SharedEffect<NumberAffirmation> Shared{NumberAffirmation::TEMPLATE_NAME};
};

SharedEffect<NumberAffirmation>& Shared() {
    return GameContext::Current().Get<NumberAffirmationState>().Shared;
}

} // namespace

int NumberAffirmation::PreviewValue(int count) {
    // The growth table's bonus plus the one stack every upgraded block starts with.
    return IncrementCount::Get(count) + 1;
}

void NumberAffirmation::Create(engine::Vec3 position, int count) {
    if (NumberAffirmation* preview = Shared().Get()) {
        preview->Show(position, count);
    }
}

void NumberAffirmation::Hide() {
    if (NumberAffirmation* preview = Shared().Existing()) {
        preview->GetNode().SetActive(false);
    }
}

void NumberAffirmation::Show(engine::Vec3 position, int count) {
    engine::Node& node = GetNode();
    // Switched off first, so the early return below leaves it hidden: a chain that drops under the
    // threshold loses its number, and so does a preview without Text or Config.
    node.SetActive(false);
    if (count < Constants::StackToMerge() || Text == nullptr || Config == nullptr) {
        return;
    }
    // Position, text and size are set while the node is off, so it appears already up to date.
    node.SetWorldPosition(position + Config->NumberAffirmationOffset);
    Text->Text = "+" + std::to_string(PreviewValue(count));
    Text->FontSize = Config->NumberAffirmationFontSize;
    node.SetActive(true);
}

} // namespace tenfold
