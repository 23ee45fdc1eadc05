#pragma once

namespace tenfold {

class DBBool;

// Arms the first-time tutorial at the end of the boot and stores its completion. The tutorial keeps its
// step in GameplayTutorial::Index(); this keeps the stored flag beside it, in the run's context, until the
// tutorial takes it over.
class IntroTutorial {
public:
    // Step one next; the flag becomes true once the last step is resolved.
    static void Activate(DBBool* introTutorialShown);
    // After a tutorial merge was resolved: stores the completion once the tutorial is finished.
    static void StepResolved();
};

} // namespace tenfold
