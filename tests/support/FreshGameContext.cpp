// Every game and flow test runs in a fresh game context: nothing one test leaves in the run's state
// reaches the next, and no test needs to reset anything by hand.
#include "game/core/GameContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace tenfold::harness {
namespace {

class FreshGameContext : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& /*test*/) override {
        _context = std::make_unique<GameContext>();
    }
    // Fixtures are gone by now, so no scene object outlives the context it used.
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override { _context.reset(); }

private:
    std::unique_ptr<GameContext> _context;
};

const bool REGISTERED = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameContext); // gtest owns listeners
    return true;
}();

} // namespace
} // namespace tenfold::harness
