#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Node;
class TextRenderer;
} // namespace engine

namespace tenfold {

// One calm line at the bottom edge of the screen while progress is not reaching the disk: "Progress is not
// being saved: the disk is full (…/tenfold/prefs.db)". It asks the store gateway every frame, so it goes
// as soon as a save gets through again. Drawn on a canvas of its own, below the board and the booster
// buttons, above the screens, and takes no touches.
class SaveStatusBanner : public engine::Component {
public:
    static constexpr const char* NODE_NAME = "SaveStatus";
    static constexpr const char* PREFIX = "Progress is not being saved: ";
    // Above the HUD, the level card and the screens; below the demo ads.
    static constexpr int CANVAS_ORDER = 900;

    // The banner's own canvas under `parent`, hidden until there is something to say.
    static SaveStatusBanner& Create(engine::Node& parent);

    // The line shown for a reason and a file; long paths keep their last two parts.
    static std::string LineFor(const std::string& reason, const std::string& path);

    engine::Node* Panel = nullptr;
    engine::TextRenderer* Text = nullptr;

    // The line on screen, empty while saving works.
    const std::string& ShownLine() const { return _shown; }

protected:
    void Update() override;
    // Until the banner says what the store says.
    bool WantsNextFrame() const override { return CurrentLine() != _shown; }

private:
    std::string CurrentLine() const;

    std::string _shown;
};

} // namespace tenfold
