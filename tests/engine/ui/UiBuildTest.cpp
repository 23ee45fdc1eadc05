// A UI text gets a box where it is built: the image it is written on, else the canvas's width.
#include "engine/ui/UiBuild.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class UiBuildTest : public ::testing::Test {
protected:
    UiBuildTest() : _canvas(_world.CreateNode("Canvas")) { _canvas.AddComponent<Canvas>(); }

    World _world;
    Node& _canvas;
};

TEST_F(UiBuildTest, ALabelOnAButtonFaceShrinksIntoTheFaceLessItsRoundEnds) {
    Image& face = AddUiImage(_canvas, "Button", {540.f, 1600.f, 0.f}, {560.f, 170.f}, Color::White());
    TextRenderer& label = AddUiText(face.GetNode(), "Label", {}, 56.f, "PLAY");
    EXPECT_EQ(label.Fit, TextFitMode::Shrink);
    EXPECT_FLOAT_EQ(label.FitBox.x, 560.f - 2.f * 34.f);
    EXPECT_FLOAT_EQ(label.FitBox.y, 170.f);
    EXPECT_FLOAT_EQ(label.MinFontSize, 56.f * TextFit::MIN_SHRINK);
}

TEST_F(UiBuildTest, TextsOnACardTakeThePanelAtTheCardsOriginEvenFromANodeBelowIt) {
    Node& card = AddUiNode(_canvas, "Card", {540.f, 900.f, 0.f});
    // Off the card's origin: a badge, not the surface the card's texts are written on.
    AddUiImage(card, "Badge", {0.f, -200.f, 0.f}, {100.f, 100.f}, Color::White());
    AddUiImage(card, "Panel", {}, {900.f, 1000.f}, Color::White());
    Node& group = AddUiNode(card, "Lines", {0.f, 100.f, 0.f});
    for (Node* parent : {&card, &group}) {
        const TextRenderer& text = AddUiText(*parent, "Line", {}, 60.f, "CONGRATULATIONS!");
        EXPECT_FLOAT_EQ(text.FitBox.x, 900.f - 2.f * 90.f) << parent->Name;
    }
}

TEST_F(UiBuildTest, ATextWithNoImageUnderItKeepsToTheCanvasWidth) {
    Node& header = AddUiNode(_canvas, "Header", {540.f, 200.f, 0.f});
    const TextRenderer& text = AddUiText(header, "Title", {}, 140.f, "TENFOLD");
    EXPECT_GT(text.FitBox.x, 0.f);
    EXPECT_LT(text.FitBox.x, Camera::CANVAS_WIDTH);
    EXPECT_EQ(text.FitBox.y, 0.f) << "no height to keep to";
}

} // namespace
} // namespace engine
