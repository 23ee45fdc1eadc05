#pragma once

namespace tenfold {

// Configuration asset kept for the goal configuration's layout; it carries no data yet.
class GoalsList {};

} // namespace tenfold
