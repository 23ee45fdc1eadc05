#pragma once

#include <string>
#include <vector>

namespace tenfold {

// The words of the tutorial text, entry by entry (TutorialTextIndex numbers them): the line of what to do
// and the description under it. "{Stacks}" and "{stacks}" stand for the merge threshold.
struct TutorialTextTable {
    std::vector<std::string> AffirmationTexts;
    std::vector<std::string> DescTexts;
};

} // namespace tenfold
