#pragma once

#include "sim/SimLevelResult.h"
#include "sim/SimOptions.h"

#include <string>
#include <vector>

namespace tenfold::sim {

// The simulator's printed table: what was run, one row per level, then the totals.
class SimReport {
public:
    static std::string RunLine(const SimOptions& options);
    static std::string Header();
    static std::string Row(const SimLevelResult& result);
    static std::string Totals(const std::vector<SimLevelResult>& results, double wallSeconds);
};

} // namespace tenfold::sim
