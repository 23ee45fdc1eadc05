#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class TextRenderer;
class World;
} // namespace engine

namespace tenfold {

// The tutorial's text over the board: a short line of what to do (drawn twice, the second a shadow below
// the first) and a description under it, both picked by index from two tables. One for the whole run:
// made on first use from the "TutorialAffirmationText" object template under the bound world's root,
// then kept in the run's context. A created text hides itself after WaitValue seconds; a pinned one stays
// until another text replaces it or it is unpinned.
class TutorialAffirmationText : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "TutorialAffirmationText";
    static constexpr float DEFAULT_WAIT_VALUE = 1.2f;
    // Stand for the merge threshold in a table's text, as a word: "{Stacks}" capitalised, "{stacks}" not.
    static constexpr const char* STACKS = "{stacks}";
    static constexpr const char* STACKS_CAPITALISED = "{Stacks}";

    engine::TextRenderer* AffirmationText = nullptr;
    engine::TextRenderer* AffirmationShadowText = nullptr;
    engine::TextRenderer* DescText = nullptr;
    // Shown and hidden as a whole; the component's own node stays active so its routine can run.
    engine::Node* Content = nullptr;
    std::vector<std::string> AffirmationTexts;
    std::vector<std::string> DescTexts;
    float WaitValue = DEFAULT_WAIT_VALUE;

    // Where the text is made; forgets a text made before.
    static void Bind(engine::World* world);
    // Shows entry `index` and hides it again after WaitValue seconds. An index outside both tables is
    // logged and shows nothing; one outside a single table leaves that field empty.
    static void Create(int index);
    // Shows entry `index` until it is replaced or unpinned.
    static void Pin(int index);
    // Hides a pinned text; a created one runs its course.
    static void Unpin();
    // The text, null until first made (or after its world went).
    static TutorialAffirmationText* Instance();

    // The text with the threshold's placeholders filled in: a word up to twenty, digits above.
    static std::string WithStackCount(std::string text, int stacks);

    bool IsShowing() const;
    bool IsPinned() const { return _pinned; }

private:
    static TutorialAffirmationText* Acquire();
    bool Show(int index);
    void Hide();
    engine::Routine HideAfter(float seconds);

    bool _pinned = false;
    engine::RoutineId _hideRoutine = 0;
};

} // namespace tenfold
