#pragma once

#include "sim/SimLevelResult.h"
#include "sim/SimOptions.h"

#include <string>

namespace tenfold::sim {

// The simulator's printed table: what was run and one row per level (SimTotals closes it).
class SimReport {
public:
    static std::string RunLine(const SimOptions& options);
    static std::string Header();
    static std::string Row(const SimLevelResult& result);
};

} // namespace tenfold::sim
