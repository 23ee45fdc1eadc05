/*
 * Feeds hand-built SDL events to a PointerTranslator and checks the single pointer that comes out,
 * both its phases and its canvas points. The translator remembers between calls whether a press is
 * held and what holds it, so each test makes its own and the order of events is part of the case.
 * Mouse and finger events go through the same Translate call, while Release ends a press without
 * an event.
 */
#include "engine/backend/sdl/PointerTranslator.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr Vec2 WINDOW{1920.f, 1080.f}; // landscape: the canvas sits between bars, 0.5625 of its size

// SDL_Event is a union, so only the member that belongs to the type is filled. Any type other than
// motion is written as a button event.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// SDL gives finger positions as fractions of the window, not pixels: 0.5, 0.5 is 960, 540 in
// WINDOW, the same point as the mouse presses at the centre.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

struct Seen {
    PointerPhase Phase;
    Vec2 Position;
};

// An event that yields no pointer leaves no entry, so the result can be shorter than the input and
// its indices do not match those of the events.
std::vector<Seen> Feed(PointerTranslator& translator, const std::vector<SDL_Event>& events) {
    std::vector<Seen> seen;
    for (const SDL_Event& event : events) {
        if (const auto pointer = translator.Translate(event, WINDOW)) {
            seen.push_back({pointer->Phase, pointer->Position});
        }
    }
    return seen;
}

void ExpectPhases(const std::vector<Seen>& seen, const std::vector<PointerPhase>& phases) {
    // The sizes are checked first so that the loop cannot read past the end of seen.
    ASSERT_EQ(seen.size(), phases.size());
    for (size_t i = 0; i < phases.size(); ++i) {
        EXPECT_EQ(seen[i].Phase, phases[i]) << "event " << i;
    }
}

TEST(PointerTranslatorTest, TheLeftButtonPressesMovesAndLiftsOnCanvasPoints) {
    PointerTranslator translator;
    // Six events give three phases: motion counts only between press and lift, and the right
    // button neither restarts nor ends the press.
    const auto seen = Feed(translator, {
                                           Mouse(SDL_MOUSEMOTION, 900, 500), // nothing pressed yet
                                           Mouse(SDL_MOUSEBUTTONDOWN, 960, 540),
                                           Mouse(SDL_MOUSEMOTION, 656, 0),
                                           Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT),
                                           Mouse(SDL_MOUSEBUTTONUP, 1264, 1080),
                                           Mouse(SDL_MOUSEMOTION, 900, 500),
                                       });
    ExpectPhases(seen, {PointerPhase::Down, PointerPhase::Move, PointerPhase::Up});
    EXPECT_NEAR(seen[0].Position.x, 540.f, 0.01f);
    EXPECT_NEAR(seen[0].Position.y, 960.f, 0.01f);
    // Window x 656 is a quarter pixel left of the canvas edge at 656.25, which gives about -0.44.
    // A held press may leave the canvas without being clamped.
    EXPECT_NEAR(seen[1].Position.x, -0.25f / 0.5625f, 0.01f);
    EXPECT_NEAR(seen[1].Position.y, 0.f, 0.01f);
    EXPECT_NEAR(seen[2].Position.x, (1264.f - 656.25f) / 0.5625f, 0.01f);
    EXPECT_NEAR(seen[2].Position.y, 1920.f, 0.01f);
    EXPECT_FALSE(translator.IsPressed());
}

TEST(PointerTranslatorTest, OnlyTheFirstFingerIsThePointerAndMadeUpMouseEventsAreIgnored) {
    // All bits set is SDL's SDL_TOUCH_MOUSEID, the mouse id on events that SDL makes up from
    // touches.
    constexpr Uint32 touchMouse = ~Uint32{0};
    PointerTranslator translator;
    // Finger 7 holds the press until it lifts, so finger 8 going up must not end it, and even a
    // real mouse button is ignored meanwhile.
    const auto seen = Feed(translator, {
                                           Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
                                           Mouse(SDL_MOUSEBUTTONDOWN, 960, 540, touchMouse),
                                           Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), // a second finger
                                           Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
                                           Finger(SDL_FINGERMOTION, 7, 0.5f, 1.f),
                                           Finger(SDL_FINGERUP, 8, 0.2f, 0.2f),
                                           Mouse(SDL_MOUSEBUTTONDOWN, 960, 540), // a mouse while touched
                                           Finger(SDL_FINGERUP, 7, 0.5f, 1.f),
                                           Mouse(SDL_MOUSEBUTTONUP, 960, 540, touchMouse),
                                       });
    ExpectPhases(seen, {PointerPhase::Down, PointerPhase::Move, PointerPhase::Up});
    EXPECT_NEAR(seen[0].Position.x, 540.f, 0.01f);
    EXPECT_NEAR(seen[0].Position.y, 960.f, 0.01f);
    EXPECT_NEAR(seen[1].Position.y, 1920.f, 0.01f);
}

TEST(PointerTranslatorTest, ReleaseEndsAHeldPressWhereItWasLastSeen) {
    PointerTranslator translator;
    EXPECT_FALSE(translator.Release().has_value());
    Feed(translator, {Mouse(SDL_MOUSEBUTTONDOWN, 960, 540), Mouse(SDL_MOUSEMOTION, 960, 0)});
    // Release is given no position, so the point has to come from the last motion: y 0, not the
    // 960 of the press.
    const std::optional<PointerEvent> up = translator.Release();
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->Phase, PointerPhase::Up);
    EXPECT_NEAR(up->Position.y, 0.f, 0.01f);
    EXPECT_FALSE(translator.IsPressed());
    // The button coming up later is not a second release.
    EXPECT_TRUE(Feed(translator, {Mouse(SDL_MOUSEBUTTONUP, 960, 0)}).empty());
}

} // namespace
} // namespace engine
