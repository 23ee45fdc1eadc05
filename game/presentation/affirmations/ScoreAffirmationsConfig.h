#pragma once

#include "game/presentation/affirmations/AffirmationLook.h"
#include "game/presentation/affirmations/ScoreAffirmationInfo.h"

#include <cstddef>
#include <vector>

namespace tenfold {

// The praise table and the look of the score affirmation. Rows are expected in ascending MinScoreToShow.
struct ScoreAffirmationsConfig : AffirmationLook {
    std::vector<ScoreAffirmationInfo> InfoList;

    // The index of the last row (in list order) whose MinScoreToShow is at most the score; -1 for none.
    int RowFor(int score) const {
        int row = -1;
        for (size_t i = 0; i < InfoList.size(); ++i) {
            if (InfoList[i].MinScoreToShow <= score) {
                row = static_cast<int>(i);
            }
        }
        return row;
    }
    // The word of that row, empty for none.
    const char* TextFor(int score) const {
        const int row = RowFor(score);
        return row < 0 ? "" : InfoList[static_cast<size_t>(row)].Text.c_str();
    }
    // Below the first row there is nothing to show (an empty table shows nothing at all).
    bool Shows(int score) const { return !InfoList.empty() && score >= InfoList.front().MinScoreToShow; }
};

} // namespace tenfold
