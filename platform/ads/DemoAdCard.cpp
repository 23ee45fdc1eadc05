/*
 * Builds a full-screen ad card out of UI nodes and runs it from first display to closing. Create
 * lays out the nodes and wires the buttons; the caller then starts Play, which runs the countdown
 * as a routine, or ShowMessage, which puts up still text. Countdown and buttons share the
 * callbacks and two flags: running out sets the watched flag, and PressClose, reached by the
 * button or the auto-close, sets the closed flag, stops the routine and reports last.
 */
#include "platform/ads/DemoAdCard.h"

#include "engine/core/Scheduler.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalFrame.h"
#include "engine/ui/UiBuild.h"

#include <cmath>
#include <string>
#include <utility>

namespace platform {

namespace {

constexpr engine::Vec3 SCREEN_CENTRE{engine::Camera::CANVAS_WIDTH * 0.5f,
                                     engine::Camera::CANVAS_HEIGHT * 0.5f, 0.f};
constexpr engine::Vec2 SCREEN_SIZE{engine::Camera::CANVAS_WIDTH, engine::Camera::CANVAS_HEIGHT};
constexpr engine::Vec3 TITLE_OFFSET{0.f, -700.f, 0.f};
// From the card's centre, with y growing downwards: the 140 pixel button reaches 420 + 70 = 490
// across and -820 - 70 = -890 up, 10 pixels inside the card's edges at 500 and -900.
constexpr engine::Vec3 CLOSE_OFFSET{420.f, -820.f, 0.f};
constexpr engine::Vec2 CLOSE_SIZE{140.f, 140.f};
constexpr float TITLE_FONT_SIZE = 120.f;
constexpr float COUNTDOWN_FONT_SIZE = 160.f;
constexpr float CLOSE_FONT_SIZE = 80.f;
// The close button sits inside the card's top right corner.
constexpr engine::Vec2 CARD_SIZE{1000.f, 1800.f};
constexpr float CARD_RADIUS = 48.f;
constexpr engine::Color CARD_TINT = engine::Color::Hex(0x1A1F33);
constexpr engine::Color SCRIM_TINT = engine::Color(0.03f, 0.04f, 0.09f, 0.72f);
constexpr engine::Color SHADOW_TINT = engine::Color(0.f, 0.f, 0.f, 0.38f);
constexpr float SHADOW_OFFSET_Y = 14.f;
constexpr float SHADOW_BLUR = 40.f;
constexpr engine::Color CLOSE_TINT = engine::Color::Hex(0x3A3F55);

// Whole seconds left, as the countdown shows them.
std::string SecondsText(double seconds) {
    // Rounds up, so 4.2 shows as 5; the tiny subtraction keeps rounding noise such as 3.0000000001
    // at 3 instead of 4.
    return std::to_string(static_cast<long long>(std::ceil(seconds - 1e-9)));
}

} // namespace

DemoAdCard& DemoAdCard::Create(engine::Node& canvas, const std::string& title) {
    engine::World& world = canvas.GetWorld();
    engine::Node& node = world.CreateNode("DemoAdCard", &canvas);
    node.LocalPosition = SCREEN_CENTRE;
    node.SetAsLastSibling();

    // A card on a scrim, as the game's own modals: the scrim keeps every press from what lies beneath,
    // and the card is the ad itself, a press on it is a click.
    engine::ModalFrameLayout layout;
    layout.Screen = SCREEN_SIZE;
    layout.CardSize = CARD_SIZE;
    layout.CornerRadius = CARD_RADIUS;
    layout.Scrim = SCRIM_TINT;
    layout.Card = CARD_TINT;
    layout.Shadow = SHADOW_TINT;
    layout.ShadowOffsetY = SHADOW_OFFSET_Y;
    layout.ShadowBlur = SHADOW_BLUR;
    layout.ScrimSortingOrder = SORTING_ORDER;
    engine::ModalFrame& frame = engine::ModalFrame::Build(node, layout);
    auto& adButton = frame.Card->AddComponent<engine::Button>();
    adButton.Size = CARD_SIZE;
    adButton.SortingOrder = SORTING_ORDER + 1;

    engine::TextRenderer& titleText = engine::AddUiText(node, "Title", TITLE_OFFSET, TITLE_FONT_SIZE);
    titleText.Text = title;
    engine::TextRenderer& countdown = engine::AddUiText(node, "Countdown", {}, COUNTDOWN_FONT_SIZE);

    engine::Node& closeNode = world.CreateNode("Close", &node);
    closeNode.LocalPosition = CLOSE_OFFSET;
    auto& closeImage = closeNode.AddComponent<engine::Image>();
    closeImage.Size = CLOSE_SIZE;
    closeImage.Tint = CLOSE_TINT;
    auto& closeButton = closeNode.AddComponent<engine::Button>();
    closeButton.Size = CLOSE_SIZE;
    // Orders rise from scrim to card to close button (100000, 100001, 100002), so a press on the
    // cross closes the card and is not taken as a click on the ad.
    closeButton.SortingOrder = SORTING_ORDER + 2;
    engine::AddUiText(closeNode, "Label", {}, CLOSE_FONT_SIZE).Text = std::string("X");

    auto& card = node.AddComponent<DemoAdCard>();
    card.Backdrop = frame.Panel;
    card.TitleText = &titleText;
    card.CountdownText = &countdown;
    card.AdButton = &adButton;
    card.CloseButton = &closeButton;
    // Needs the button pointers set above: WireButtons skips a null button and still marks the
    // card as wired, so an earlier call would leave the buttons dead.
    card.WireButtons();
    return card;
}

// Adds the handlers once; a second set would report a press on the ad twice.
void DemoAdCard::WireButtons() {
    if (_wired) {
        return;
    }
    _wired = true;
    // The buttons live on this card's nodes, so they never outlive it.
    if (CloseButton != nullptr) {
        CloseButton->OnClick.Add([this] { PressClose(); });
    }
    if (AdButton != nullptr) {
        AdButton->OnClick.Add([this] { PressAd(); });
    }
}

void DemoAdCard::Play(double seconds, bool autoClose, double closeDelaySeconds, std::string watchedText,
                      Callbacks callbacks) {
    _callbacks = std::move(callbacks);
    // Run starts with a frame's wait, so the first number is set here to keep the countdown from
    // staying empty until then.
    if (CountdownText != nullptr) {
        CountdownText->Text = SecondsText(seconds);
    }
    StartRoutine(Run(seconds, autoClose, closeDelaySeconds, std::move(watchedText)));
}

void DemoAdCard::ShowMessage(const std::string& text, Callbacks callbacks) {
    _callbacks = std::move(callbacks);
    if (CountdownText != nullptr) {
        CountdownText->FontSize = TITLE_FONT_SIZE * 0.4f;
        CountdownText->Text = text;
    }
}

engine::Routine DemoAdCard::Run(double seconds, bool autoClose, double closeDelaySeconds,
                                std::string watchedText) {
    co_await engine::NextFrame();
    if (_callbacks.Displayed) {
        _callbacks.Displayed();
    }
    // Whole seconds are shown; the first step takes the fraction so each later one is exactly a second.
    double left = seconds;
    while (left > 1e-9) {
        if (CountdownText != nullptr) {
            CountdownText->Text = SecondsText(left);
        }
        // For 2.5 seconds: 3 is shown and whole is 3, so the step is 2.5 - 2 = 0.5; then 2 and 1
        // are shown for a second each.
        const double whole = std::ceil(left - 1e-9);
        const double step = left - (whole - 1.0);
        co_await engine::Wait(step);
        left -= step;
    }
    // Set before Watched is reported, so a close from here on passes true to Closed.
    _watched = true;
    if (CountdownText != nullptr) {
        CountdownText->Text = watchedText;
    }
    if (_callbacks.Watched) {
        _callbacks.Watched();
    }
    if (!autoClose) {
        co_return;
    }
    co_await engine::Wait(closeDelaySeconds);
    PressClose();
}

void DemoAdCard::PressClose() {
    if (_closed) {
        return;
    }
    _closed = true;
    // Stops the countdown, so a card closed early can no longer report Watched.
    StopAllRoutines();
    // Taken out before the rest are dropped: Clicked must not fire any more, while Closed still
    // has its one report to make.
    auto closed = std::move(_callbacks.Closed);
    _callbacks = {};
    GetWorld().Destroy(GetNode());
    if (closed) {
        closed(_watched);
    }
}

void DemoAdCard::PressAd() {
    if (!_closed && _callbacks.Clicked) {
        _callbacks.Clicked();
    }
}

} // namespace platform
