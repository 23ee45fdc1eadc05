#pragma once

#include <string>

namespace tenfold {

// One row of the praise table: the word shown for a move of at least MinScoreToShow.
struct ScoreAffirmationInfo {
    int MinScoreToShow = 0;
    std::string Text;
};

} // namespace tenfold
