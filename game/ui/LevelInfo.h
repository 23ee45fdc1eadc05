#pragma once

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class TextRenderer;
class World;
} // namespace engine

namespace tenfold {

class BlockColorConfig;
class GameStateInfo;
class GameplaySounds;

// The level-information card: the level's goal when it starts, congratulations once the goal is reached.
// One shared card, made from the "LevelInfo" template on first use and reused. It fades in, and its
// continue button only takes a press once the fade is over; continuing hides it and runs the pending
// callback once.
class LevelInfo : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "LevelInfo";
    static constexpr float FADE_DURATION = 0.3f;

    engine::TextRenderer* TitleText = nullptr;
    engine::TextRenderer* DescText = nullptr;
    engine::Image* NumberImage = nullptr;
    engine::CanvasGroup* CanvasGroup = nullptr;
    engine::Button* ContinueButton = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    const tenfold::BlockColorConfig* BlockColorConfig = nullptr;
    tenfold::GameplaySounds* GameplaySounds = nullptr;

    // Where the shared card is made; forgets a card made before.
    static void Bind(engine::World* world);
    // Shows the card; `callback` (may be empty) runs once when the player continues. When the card cannot
    // be made the error is logged and the callback runs at once, so the flow that waits on it goes on.
    static void Create(std::function<void()> callback);
    // The shared card, null until first made (or after its world went).
    static LevelInfo* Instance();

    static std::string GoalText(int number) { return "Merge to " + std::to_string(number) + "!"; }
    static std::string CompletedText(int number) {
        return "You've merged to " + std::to_string(number) + "!";
    }

    void Init(std::function<void()> callback);
    // What the continue button does.
    void Continue();
    bool HasPendingCallback() const { return static_cast<bool>(_callback); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static LevelInfo* MakeInstance();
    void Subscribe();
    void ShowNumber(int number);

    std::function<void()> _callback;
    engine::Tween _fade;
    engine::EventToken _clickToken = 0;
    engine::WeakRef<engine::Button> _subscribedButton;
};

} // namespace tenfold
