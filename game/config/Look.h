#pragma once

#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"

namespace tenfold {

// The art direction in one place (docs/look.md says why each value is what it is). Every folder draws
// with these, so this header includes nothing of the game. Canvas values are reference pixels of the
// 1080 x 1920 canvas (y down); board values are board units (one column is 1.0). Names stay stable:
// add new ones, never rename.
struct Look {
    // Flat colours on a deep navy night: light text, one saturated accent per meaning.
    struct Palette {
        // Backdrop behind everything, and the board that sits on it.
        static constexpr engine::Color BACKGROUND = engine::Color::Hex(0x12162A);
        static constexpr engine::Color BOARD_FRAME = engine::Color::Hex(0x1E2542);
        static constexpr engine::Color BOARD_CELL = engine::Color::Hex(0x283154);
        static constexpr engine::Color BOARD_EDGE = engine::Color::Hex(0x3A4672);
        // Opaque surfaces: cards and modals, and what is raised on them (chips, secondary buttons).
        static constexpr engine::Color SURFACE = engine::Color::Hex(0x232B4A);
        static constexpr engine::Color SURFACE_RAISED = engine::Color::Hex(0x2F3A63);
        static constexpr engine::Color SURFACE_SUNKEN = engine::Color::Hex(0x171C33);
        // Text: primary, secondary, and dark ink for light faces.
        static constexpr engine::Color TEXT = engine::Color::Hex(0xF6F3EC);
        static constexpr engine::Color TEXT_MUTED = engine::Color::Hex(0xAEB6CC);
        static constexpr engine::Color TEXT_DISABLED = engine::Color::Hex(0x6B7494);
        static constexpr engine::Color INK = engine::Color::Hex(0x161827);
        // Meanings: go on (primary action), goal and reward, accent, loss and danger.
        static constexpr engine::Color PRIMARY = engine::Color::Hex(0x2FA866);
        static constexpr engine::Color PRIMARY_PRESSED = engine::Color::Hex(0x248650);
        static constexpr engine::Color GOLD = engine::Color::Hex(0xF2C14E);
        static constexpr engine::Color ACCENT = engine::Color::Hex(0x7FD1C7);
        static constexpr engine::Color WARM = engine::Color::Hex(0xE07A5F);
        static constexpr engine::Color DANGER = engine::Color::Hex(0xE5484D);
        static constexpr engine::Color LOCKED = engine::Color::Hex(0x5A6280);
        // Boosters: one hue each, used for the button face and its effect.
        static constexpr engine::Color PROPELLER = engine::Color::Hex(0x3FA7D6);
        static constexpr engine::Color HAMMER = engine::Color::Hex(0xE3954B);
        static constexpr engine::Color SWAP = engine::Color::Hex(0x9B7FE0);
        // Behind every modal; it also takes the input.
        static constexpr engine::Color SCRIM = engine::Color(0.03f, 0.04f, 0.09f, 0.72f);
        static constexpr engine::Color SHADOW = engine::Color(0.f, 0.f, 0.f, 0.38f);
        // Stack pips on a block face: white or ink, whichever the digit uses, at this alpha.
        static constexpr float PIP_ALPHA = 0.92f;
    };

    // Type scale, canvas reference pixels. Titles and numbers are set in the heavy rounded face.
    struct Type {
        static constexpr float DISPLAY = 150.f; // the reached number, the big score
        static constexpr float TITLE = 96.f;    // card titles ("GOAL", "CONGRATULATIONS!")
        static constexpr float HEADING = 72.f;  // card lines, the HUD score
        static constexpr float BODY = 56.f;     // descriptions, button labels
        static constexpr float LABEL = 44.f;    // booster labels, chips
        static constexpr float CAPTION = 36.f;  // hints ("Tap here to cancel"), small print
        // Nothing is drawn smaller: 32 reference pixels are 16 pixels in a 540 x 960 window.
        static constexpr float MIN_READABLE = 32.f;
        // Shrink-to-fit never goes below this share of the design size (then it wraps).
        static constexpr float MIN_SHRINK = 0.6f;
        // Line height as a share of the size, for wrapped text.
        static constexpr float LINE_HEIGHT = 1.2f;
    };

    // Corner radii, canvas reference pixels.
    struct Radius {
        static constexpr float CARD = 48.f;
        static constexpr float BUTTON = 36.f;
        static constexpr float BANNER = 32.f;
        static constexpr float CHIP = 24.f;
        static constexpr float PILL = 999.f; // clamped to half the height: a capsule
    };

    // Soft shadows under raised things (canvas reference pixels): offset down, blur, colour SHADOW.
    struct Shadow {
        static constexpr float CARD_OFFSET_Y = 14.f;
        static constexpr float CARD_BLUR = 40.f;
        static constexpr float BUTTON_OFFSET_Y = 6.f;
        static constexpr float BUTTON_BLUR = 14.f;
        // Blocks: a darker depth under the face, board units.
        static constexpr float BLOCK_OFFSET_Y = 0.035f;
    };

    // Motion, game seconds. Enter fast with a little overshoot, leave faster without one.
    struct Motion {
        static constexpr float TAP = 0.08f;
        static constexpr float SHORT = 0.15f;
        static constexpr float MEDIUM = 0.25f;
        static constexpr float LONG = 0.4f;
        static constexpr float MODAL_IN = 0.22f;
        static constexpr float MODAL_OUT = 0.16f;
        static constexpr float SCRIM_FADE = 0.15f;
        static constexpr float COUNT_UP = 0.6f;
        static constexpr float PRESS_SCALE = 0.94f;
        static constexpr engine::Ease ENTER_EASE = engine::Ease::OutBack;
        static constexpr engine::Ease EXIT_EASE = engine::Ease::InQuad;
        static constexpr engine::Ease MOVE_EASE = engine::Ease::OutCubic;
    };

    // Blocks, in board units unless said otherwise.
    struct Block {
        // The face inside a 1 x 1 cell, and its corner radius.
        static constexpr float FACE_SIZE = 0.86f;
        static constexpr float FACE_RADIUS = 0.17f;
        // Digit heights: one digit, two digits.
        static constexpr float DIGIT_SIZE = 0.47f;
        static constexpr float TWO_DIGIT_SIZE = 0.36f;
        // Stack pips: a column along the face's left edge, bottom up; nine fit inside the face.
        static constexpr float PIP_DIAMETER = 0.075f;
        static constexpr float PIP_COLUMN_X = 0.14f; // pips' centre, from the cell's left edge
        static constexpr float PIP_COLUMN_Y = 0.19f; // first pip's centre, from the cell's bottom edge
        // The column's parent scale: the stack spacing of 0.2 in its local units is this many board units.
        static constexpr float PIP_COLUMN_SCALE = 0.4f;
        // Second cue from the second lap of hues on: an inner ring this far inside the face, thin or heavy
        // (between the pips and the digits), and two dots in the right corners.
        static constexpr float CUE_RING_INSET = 0.115f;
        static constexpr float CUE_RING_WIDTH = 0.03f;
        static constexpr float CUE_HEAVY_RING_INSET = 0.11f;
        static constexpr float CUE_HEAVY_RING_WIDTH = 0.06f;
        static constexpr float CUE_DOT_DIAMETER = 0.07f;
        static constexpr float CUE_DOT_INSET = 0.2f; // dot centres from the face's right and top/bottom edges
        static constexpr float CUE_ALPHA = 0.45f;
        // Digit contrast against its face (WCAG 2 ratio).
        static constexpr float MIN_DIGIT_CONTRAST = 4.5f;
    };

    // The board's frame, board units.
    struct Board {
        static constexpr float FRAME_RADIUS = 0.24f;
        static constexpr float FRAME_MARGIN = 0.15f;
        static constexpr float CELL_SIZE = 0.92f;
        static constexpr float CELL_RADIUS = 0.16f;
    };

    // Z-order, bottom to top. The world draws first (sorting order within the one world layer), then
    // every canvas by its canvas order. Blocks own [BLOCKS_MIN, BLOCKS_MAX]: a block's own layers and
    // pips stay within its grid order - 3 .. + 12.
    struct Layer {
        // World sorting orders.
        static constexpr int BOARD_BACKGROUND = -200;
        static constexpr int BOARD_FRAME = -100;
        static constexpr int BOARD_CELLS = -90;
        static constexpr int BLOCKS_MIN = -10;
        static constexpr int BLOCKS_MAX = 700;
        static constexpr int CHAIN_TRAIL = 800;
        static constexpr int EFFECTS = 1000;
        static constexpr int TRAIL_PARTICLES = 1500;
        static constexpr int BOOSTERS = 2000;
        static constexpr int AFFIRMATIONS = 2000;
        static constexpr int HAND = 2100;
        // Canvas orders.
        static constexpr int HUD_CANVAS = 10;
        static constexpr int TUTORIAL_TEXT_CANVAS = 12;
        static constexpr int LEVEL_INFO_CANVAS = 15;
        static constexpr int MILESTONE_CANVAS = 20;
        static constexpr int SCREEN_CANVAS = 30;
        static constexpr int LOADING_CANVAS = 100;
        static constexpr int SAVE_BANNER_CANVAS = 900;
        static constexpr int AD_CANVAS = 1000;
        // Inside a modal canvas: scrim, shadow, card, content, buttons.
        static constexpr int MODAL_SCRIM = 200;
        static constexpr int MODAL_SHADOW = 205;
        static constexpr int MODAL_CARD = 210;
        static constexpr int MODAL_CONTENT = 220;
        static constexpr int MODAL_BUTTON = 230;
    };
};

} // namespace tenfold
