#pragma once

#include "engine/core/RandomGenerator.h"
#include "game/gameplay/bot/SimBoard.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tenfold::sim {

enum class SimPolicyKind { Greedy, Random };

std::optional<SimPolicyKind> ParsePolicyKind(std::string_view name);
std::string_view PolicyName(SimPolicyKind kind);

// How the simulated player picks its next chain among every chain drawable on the board: simple paths
// of equal numbers through neighbouring cells, from MinLength up to MaxLength blocks.
//  - Greedy: the largest stack sum; ties go to the longer chain, then to the first found (cells are
//    tried row-major from the bottom, neighbours in the board's own order).
//  - Random: every drawable chain equally likely, from its own seeded generator.
class SimPolicy {
public:
    SimPolicy(SimPolicyKind kind, uint64_t seed);

    SimPolicyKind Kind() const { return _kind; }
    void Reseed(uint64_t seed) { _random.Seed(seed); }
    // Empty when the board offers no chain.
    std::optional<Chain> Choose(const SimBoard& board, const ChainRules& rules);

    static std::optional<Chain> Greedy(const SimBoard& board, const ChainRules& rules);
    // Whether the chain could be drawn on the board under the rules (any length from MinLength up).
    static bool IsDrawable(const SimBoard& board, const Chain& chain, const ChainRules& rules);
    static int StackSum(const SimBoard& board, const Chain& chain);

private:
    std::optional<Chain> Random(const SimBoard& board, const ChainRules& rules);

    SimPolicyKind _kind;
    engine::RandomGenerator _random;
};

} // namespace tenfold::sim
