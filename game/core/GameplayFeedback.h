#pragma once

namespace tenfold {

class IGameplayFeedback;

// The run's presentation listener. Before one is registered (tests of the rules alone) a silent one
// answers, so callers never check.
class GameplayFeedback {
public:
    static IGameplayFeedback& Get();
    // The listener must outlive its registration; null goes back to the silent one.
    static void Set(IGameplayFeedback* listener);
};

} // namespace tenfold
