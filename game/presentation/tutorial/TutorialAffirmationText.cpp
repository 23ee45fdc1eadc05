/*
 * Shows one shared tutorial text, filled from two tables by index. Create and Pin both get the
 * instance through Acquire and fill it through Show; Create then starts a routine that hides it,
 * while Pin leaves it up until Unpin or another text. The world, the instance and the warning flag
 * live in the current GameContext, and Bind resets them. At most one hide routine is kept, and
 * Show stops it before a new text appears.
 */
#include "game/presentation/tutorial/TutorialAffirmationText.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WeakRef.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/Constants.h"
#include "game/core/GameContext.h"

#include <array>
#include <cctype>
#include <string_view>

namespace tenfold {

namespace {

// The position in the array is the number itself, so entries must stay in order without gaps; the
// 21 entries cover 0 to 20.
constexpr std::array<const char*, 21> NUMBER_WORDS = {
    "zero",     "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty",
};

struct TutorialTextState {
    engine::World* World = nullptr;
    engine::WeakRef<TutorialAffirmationText> Instance;
    bool Warned = false;
};

TutorialTextState& GetState() {
    return GameContext::Current().Get<TutorialTextState>();
}

// Searching resumes after the inserted value, so a value that contained the placeholder would not
// be replaced again without end. The placeholder must not be empty.
void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
        text.replace(at, placeholder.size(), value);
        at += value.size();
    }
}

// An entry of a table, or nothing past its end.
const std::string* EntryOf(const std::vector<std::string>& table, int index) {
    // The sign is tested before the cast, so -1 gives null. With three entries, index 2 gives the
    // last one and index 3 gives null. The pointer refers into the table and holds only while the
    // table is unchanged.
    return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)]
                                                                   : nullptr;
}

} // namespace

void TutorialAffirmationText::Bind(engine::World* world) {
    TutorialTextState& state = GetState();
    state.World = world;
    state.Instance.Reset();
    state.Warned = false;
}

TutorialAffirmationText* TutorialAffirmationText::Instance() {
    TutorialAffirmationText* text = GetState().Instance.Get();
    return text != nullptr && !text->IsBeingDestroyed() ? text : nullptr;
}

// Returns the living text or makes one from the template, and gives null when that fails. The
// missing world or template is logged once per Bind, since callers may ask repeatedly.
TutorialAffirmationText* TutorialAffirmationText::Acquire() {
    if (TutorialAffirmationText* text = Instance()) {
        return text;
    }
    TutorialTextState& state = GetState();
    state.Instance.Reset();
    const engine::ObjectTemplate* objectTemplate = engine::Resources::Load(TEMPLATE_NAME);
    if (state.World == nullptr || objectTemplate == nullptr) {
        if (!state.Warned) {
            state.Warned = true;
            engine::Log::Warning(
                state.World == nullptr
                    ? "[WARN][Tutorial] No world bound for the tutorial text; it is not shown"
                    : "[WARN][Tutorial] No \"TutorialAffirmationText\" template; the tutorial text is not "
                      "shown");
        }
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(*objectTemplate, state.World->Root());
    TutorialAffirmationText* text = node.GetComponentInChildren<TutorialAffirmationText>();
    if (text == nullptr) {
        engine::Log::Error("[ERR][Tutorial] The \"TutorialAffirmationText\" template has no "
                           "TutorialAffirmationText; the tutorial text is not shown");
        // The new node is useless without its component, so it is destroyed here rather than left
        // under the root, where each further attempt would add another.
        state.World->Destroy(node);
        return nullptr;
    }
    state.Instance = engine::WeakRef<TutorialAffirmationText>(text);
    return text;
}

void TutorialAffirmationText::Create(int index) {
    TutorialAffirmationText* text = Acquire();
    if (text == nullptr || !text->Show(index)) {
        return;
    }
    // Cleared only after Show succeeded, so a bad index leaves a pinned text pinned. From here on
    // Unpin ignores this text and the routine hides it.
    text->_pinned = false;
    text->_hideRoutine = text->StartRoutine(text->HideAfter(text->WaitValue));
}

void TutorialAffirmationText::Pin(int index) {
    TutorialAffirmationText* text = Acquire();
    if (text != nullptr && text->Show(index)) {
        text->_pinned = true;
    }
}

void TutorialAffirmationText::Unpin() {
    // Uses Instance rather than Acquire, so unpinning doesn't make a text just to hide it.
    TutorialAffirmationText* text = Instance();
    if (text != nullptr && text->_pinned) {
        text->Hide();
    }
}

// Works on its own copy of the text. With 3 stacks the placeholders become "three" and "Three";
// with 21 both become "21", since upper-casing leaves a digit as it is.
std::string TutorialAffirmationText::WithStackCount(std::string text, int stacks) {
    const bool asWord = stacks >= 0 && static_cast<size_t>(stacks) < NUMBER_WORDS.size();
    const std::string word = asWord ? NUMBER_WORDS[static_cast<size_t>(stacks)] : std::to_string(stacks);
    std::string capitalised = word;
    // The word is never empty, so the first character exists. The cast to unsigned char is needed
    // because toupper is undefined for negative values other than EOF.
    capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
    ReplaceAll(text, STACKS, word);
    ReplaceAll(text, STACKS_CAPITALISED, capitalised);
    return text;
}

bool TutorialAffirmationText::IsShowing() const {
    return Content != nullptr && Content->ActiveInHierarchy();
}

// Returns false, with the current text and its timer untouched, when neither table has the entry.
// Otherwise it fills the fields and shows the content, leaving the pinned flag and any new timer
// to the caller.
bool TutorialAffirmationText::Show(int index) {
    const std::string* affirmation = EntryOf(AffirmationTexts, index);
    const std::string* desc = EntryOf(DescTexts, index);
    if (affirmation == nullptr && desc == nullptr) {
        engine::Log::Warning("[WARN][Tutorial] No tutorial text " + std::to_string(index) +
                             "; nothing is shown");
        return false;
    }
    // Stops the timer of an earlier Create, which would otherwise hide the new text too soon or
    // hide a pinned one.
    StopRoutine(_hideRoutine);
    _hideRoutine = 0;
    const int stacks = Constants::StackToMerge();
    const std::string line = affirmation != nullptr ? WithStackCount(*affirmation, stacks) : std::string();
    for (engine::TextRenderer* field : {AffirmationText, AffirmationShadowText}) {
        if (field != nullptr) {
            field->Text = line;
        }
    }
    if (DescText != nullptr) {
        // An index missing from this table writes an empty string, so the description of the
        // previous text doesn't remain.
        DescText->Text = desc != nullptr ? WithStackCount(*desc, stacks) : std::string();
    }
    if (Content != nullptr) {
        Content->SetActive(true);
    }
    return true;
}

void TutorialAffirmationText::Hide() {
    StopRoutine(_hideRoutine);
    _hideRoutine = 0;
    _pinned = false;
    if (Content != nullptr) {
        Content->SetActive(false);
    }
}

engine::Routine TutorialAffirmationText::HideAfter(float seconds) {
    co_await engine::Wait(seconds);
    // The routine is about to end by itself, so its id is cleared first; otherwise Hide would ask
    // to stop the very routine that is calling it.
    _hideRoutine = 0;
    Hide();
}

} // namespace tenfold
