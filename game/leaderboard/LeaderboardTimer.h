#pragma once

namespace tenfold {

// The weekly leaderboard's end time. The timer lands with the leaderboard work; until then Init only
// records that start-up reached it.
class LeaderboardTimer {
public:
    virtual ~LeaderboardTimer() = default;

    virtual void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

} // namespace tenfold
