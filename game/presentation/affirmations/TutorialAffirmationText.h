#pragma once

namespace tenfold {

// The praise shown when a tutorial board is cleared. The text and its animation land with the tutorial.
class TutorialAffirmationText {
public:
    static void Create(int number);
};

} // namespace tenfold
