#include "InputTestSupport.h"
#include "game/gameplay/input/BlockInputHandlerStateBooster.h"
#include "game/gameplay/input/BlockInputHandlerStateNormal.h"
#include "game/ui/PowerUpButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::inputtest {
namespace {

using Names = std::vector<std::string>;

// Notes each pick it is told about; once it holds FireAt blocks it disarms itself and then works on the
// picked blocks, as a firing power-up does.
class RecordingButton : public PowerUpButton {
public:
    size_t FireAt = 0;
    std::vector<Names> Steps;
    Names FiredOn;

    void PowerUpStep(std::vector<ITouchable*>& selectedBlocks) override {
        Steps.push_back(NamesOf(selectedBlocks));
        if (FireAt != 0 && selectedBlocks.size() == FireAt) {
            BlocksInputHandler::PowerUpToggled(this);
            FiredOn = NamesOf(selectedBlocks);
        }
    }
};

class BoosterStateTest : public InputFixture {
protected:
    bool IsBooster() const {
        return dynamic_cast<BlockInputHandlerStateBooster*>(BlocksInputHandler::CurrentState()) != nullptr;
    }
    RecordingButton _button;
};

TEST_F(BoosterStateTest, ToggleArmsAndDisarmsAndDisarmingClearsTheHighlights) {
    BlocksInputHandler::PowerUpToggled(&_button);
    ASSERT_TRUE(IsBooster());
    EXPECT_EQ(static_cast<BlockInputHandlerStateBooster*>(BlocksInputHandler::CurrentState())->PowerUpButton,
              &_button);

    Drag({{0, 0}, {3, 4}}); // any block, no adjacency or number rule
    Take();
    BlocksInputHandler::PowerUpToggled(&_button);

    EXPECT_FALSE(IsBooster());
    EXPECT_EQ(Take(), (Journal{"r0c0.UnHighlight", "r3c4.UnHighlight"}));
    EXPECT_TRUE(Chain().empty());
}

TEST_F(BoosterStateTest, SwapPickedOverOneTouchAndANewTouchStartsANewPick) {
    BlocksInputHandler::PowerUpToggled(&_button);

    Drag({{0, 0}});
    Release();
    EXPECT_TRUE(IsBooster()); // one block: still armed
    EXPECT_EQ(ChainNames(), (Names{"r0c0"}));
    EXPECT_EQ(Take(), (Journal{"r0c0.Highlight"}));

    // The next touch drops the old pick, and its highlight with it.
    Drag({{2, 2}, {0, 4}, {2, 2}});
    EXPECT_EQ(ChainNames(), (Names{"r2c2", "r0c4"}));
    EXPECT_EQ(Take(), (Journal{"r0c0.UnHighlight", "r2c2.Highlight", "r0c4.Highlight"}));
    EXPECT_EQ(_button.Steps, (std::vector<Names>{{"r0c0"}, {"r2c2"}, {"r2c2", "r0c4"}}));
}

TEST_F(BoosterStateTest, PicksWhileAMoveIsResolving) {
    _loop.Allow = false;
    BlocksInputHandler::PowerUpToggled(&_button);
    Drag({{1, 1}});
    EXPECT_EQ(ChainNames(), (Names{"r1c1"}));
}

TEST_F(BoosterStateTest, ButtonFiringFromInsideAPickLeavesTheNormalState) {
    _button.FireAt = 2;
    BlocksInputHandler::PowerUpToggled(&_button);

    Drag({{0, 0}, {3, 0}});

    EXPECT_FALSE(IsBooster());
    EXPECT_EQ(_button.FiredOn, (Names{"r0c0", "r3c0"}));
    EXPECT_EQ(Take(), (Journal{"r0c0.Highlight", "r3c0.Highlight", "r0c0.UnHighlight", "r3c0.UnHighlight"}));
    // The fresh normal state takes the rest of the touch: not a touch it saw start, so nothing joins.
    Onto(3, 1);
    EXPECT_TRUE(Chain().empty());
    Release();
    Drag({{0, 0}, {0, 1}, {1, 1}});
    Release();
    EXPECT_EQ(_loop.Merges.size(), 1u);
}

} // namespace
} // namespace tenfold::inputtest
