/*
 * Picks the simulated player's next chain by walking the simple paths of equal numbers on a still
 * board. ForEachChain reports each long enough path with its stack sum to a visitor, and Greedy
 * and Random each keep one candidate as the paths go by, so no list of chains is built. Boards of
 * up to 64 cells go through a flattened table, larger ones through a plain recursion. Both walks
 * must report chains in the same order, because ties in Greedy and the draws in Random depend on
 * it.
 */
#include "game/gameplay/bot/SimPolicy.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tenfold::sim {

namespace {

bool Holds(const Chain& chain, GridIndex cell) {
    return std::find(chain.begin(), chain.end(), cell) != chain.end();
}

// Asks the same neighbour function as the searches, so a chain they report also passes the
// adjacency test in IsDrawable.
bool IsNeighbour(GridIndex from, GridIndex to, bool allowDiagonal) {
    const GridNeighbours neighbours = GridCoordinates::GetNeighbours(from, allowDiagonal);
    return std::find(neighbours.begin(), neighbours.end(), to) != neighbours.end();
}

// The board flattened for the search: each cell's number, stack and neighbours (in the board's own
// order, inside the board), so that a path's step is a table look-up and its cells a bit set.
class ChainSearch {
public:
    // One bit per cell in the 64-bit taken mask; a larger board would need a wider mask as well as
    // a larger table.
    static constexpr int32_t MAX_CELLS = 64;

    // Writes the table without a bounds check, so Fits must have accepted the board first.
    ChainSearch(const SimBoard& board, const ChainRules& rules) : _rules(rules) {
        _columns = board.Numbers.Columns();
        _cells = board.Numbers.Rows() * _columns;
        for (int32_t row = 0; row < board.Numbers.Rows(); ++row) {
            for (int32_t col = 0; col < _columns; ++col) {
                Cell& cell = _table[static_cast<size_t>(row * _columns + col)];
                cell.Index = {row, col};
                cell.Number = board.Numbers[row][col];
                // A cell that the stack grid doesn't cover counts as 0 instead of being read out
                // of range.
                cell.Stack = board.Stacks.IsInside(row, col) ? board.Stacks[row][col] : 0;
                cell.NeighbourCount = 0;
                // Neighbours off the board are dropped here, which lets Extend follow the stored
                // indexes without any bounds test.
                for (const GridIndex next : GridCoordinates::GetNeighbours({row, col}, rules.AllowDiagonal)) {
                    if (board.Numbers.IsInside(next.Row, next.Column)) {
                        cell.Neighbours[static_cast<size_t>(cell.NeighbourCount++)] =
                            next.Row * _columns + next.Column;
                    }
                }
            }
        }
    }

    static bool Fits(const SimBoard& board) {
        return board.Numbers.Rows() * board.Numbers.Columns() <= MAX_CELLS;
    }

    // Every drawable chain, in search order: start cells row-major from the bottom row, then
    // depth-first, every prefix long enough reported before its extensions.
    template <class Visit> void ForEach(Visit& visit) {
        _path.reserve(static_cast<size_t>(std::max(_rules.MaxLength, 1)));
        for (int32_t start = 0; start < _cells; ++start) {
            const Cell& cell = _table[static_cast<size_t>(start)];
            // Empty cells and markers are negative. Refusing them as a start is enough to keep
            // them out of chains, since a path extends only to cells equal to its start.
            if (cell.Number < 0) {
                continue;
            }
            _path.assign(1, cell.Index);
            // The bit position is the flattened index: on a board 5 columns wide, row 1, column 2
            // is cell 7 and sets bit 7.
            Extend(start, uint64_t{1} << start, cell.Number, cell.Stack, visit);
        }
    }

private:
    // Filled for the board's cells only, so left uninitialised: a search runs before every move.
    struct Cell {
        GridIndex Index;
        int32_t Number;
        int32_t Stack;
        int32_t NeighbourCount;
        std::array<int32_t, 8> Neighbours;
    };

    // The mask and sum are passed by value, so each branch has its own and nothing needs undoing
    // except _path. The visitor gets a reference to that shared path and must copy it to keep it.
    template <class Visit> void Extend(int32_t last, uint64_t taken, int32_t number, int sum, Visit& visit) {
        const int length = static_cast<int>(_path.size());
        if (length >= _rules.MinLength) {
            visit(static_cast<const Chain&>(_path), sum);
        }
        // Tested after the report, so a chain of exactly MaxLength blocks still counts. If
        // MaxLength is below MinLength, nothing is reported.
        if (length >= _rules.MaxLength) {
            return;
        }
        const Cell& from = _table[static_cast<size_t>(last)];
        for (int32_t k = 0; k < from.NeighbourCount; ++k) {
            const int32_t next = from.Neighbours[static_cast<size_t>(k)];
            const Cell& cell = _table[static_cast<size_t>(next)];
            if (cell.Number != number || (taken & (uint64_t{1} << next)) != 0) {
                continue;
            }
            _path.push_back(cell.Index);
            Extend(next, taken | (uint64_t{1} << next), number, sum + cell.Stack, visit);
            _path.pop_back();
        }
    }

    ChainRules _rules;
    int32_t _columns = 0;
    int32_t _cells = 0;
    // Entries from _cells onwards stay uninitialised and must not be read.
    std::array<Cell, MAX_CELLS> _table;
    Chain _path;
};

// Depth-first over the simple paths that start with `path`: every prefix long enough is reported before
// its extensions, so shorter chains come first along one branch. For boards too large for the table.
template <class Visit>
void Extend(const SimBoard& board, const ChainRules& rules, Chain& path, int sum, Visit& visit) {
    const int length = static_cast<int>(path.size());
    if (length >= rules.MinLength) {
        visit(path, sum);
    }
    if (length >= rules.MaxLength) {
        return;
    }
    const int32_t number = board.Numbers[path.front()];
    for (const GridIndex next : GridCoordinates::GetNeighbours(path.back(), rules.AllowDiagonal)) {
        // The bounds test comes first because the next one reads the cell. Holds scans the path,
        // doing the job of the bit mask in the table search.
        if (!board.Numbers.IsInside(next.Row, next.Column) || board.Numbers[next] != number ||
            Holds(path, next)) {
            continue;
        }
        path.push_back(next);
        Extend(board, rules, path, sum + board.Stacks[next], visit);
        path.pop_back();
    }
}

// Every drawable chain of the board, in search order: start cells row-major from the bottom row.
template <class Visit> void ForEachChain(const SimBoard& board, const ChainRules& rules, Visit visit) {
    if (ChainSearch::Fits(board)) {
        ChainSearch search(board, rules);
        search.ForEach(visit);
        return;
    }
    Chain path;
    path.reserve(static_cast<size_t>(std::max(rules.MaxLength, 1)));
    for (int32_t row = 0; row < board.Numbers.Rows(); ++row) {
        for (int32_t col = 0; col < board.Numbers.Columns(); ++col) {
            const GridIndex start{row, col};
            if (board.Numbers[start] < 0) {
                continue;
            }
            path.assign(1, start);
            Extend(board, rules, path, board.Stacks[start], visit);
        }
    }
}

} // namespace

// The match is exact and case-sensitive; an unknown name gives an empty result, leaving the
// fallback to the caller.
std::optional<SimPolicyKind> ParsePolicyKind(std::string_view name) {
    if (name == "greedy") {
        return SimPolicyKind::Greedy;
    }
    if (name == "random") {
        return SimPolicyKind::Random;
    }
    return std::nullopt;
}

std::string_view PolicyName(SimPolicyKind kind) {
    return kind == SimPolicyKind::Random ? "random" : "greedy";
}

SimPolicy::SimPolicy(SimPolicyKind kind, uint64_t seed) : _kind(kind), _random(seed) {}

std::optional<Chain> SimPolicy::Choose(const SimBoard& board, const ChainRules& rules) {
    return _kind == SimPolicyKind::Random ? Random(board, rules) : Greedy(board, rules);
}

std::optional<Chain> SimPolicy::Greedy(const SimBoard& board, const ChainRules& rules) {
    std::optional<Chain> best;
    int bestSum = 0;
    ForEachChain(board, rules, [&best, &bestSum](const Chain& chain, int sum) {
        // The first chain is taken even with a sum of 0. After a 3-block chain of sum 9, a 4-block
        // chain of sum 9 replaces it, but a second 4-block chain of sum 9 doesn't, which keeps the
        // first found.
        const bool better = !best || sum > bestSum || (sum == bestSum && chain.size() > best->size());
        if (better) {
            best = chain;
            bestSum = sum;
        }
    });
    return best;
}

std::optional<Chain> SimPolicy::Random(const SimBoard& board, const ChainRules& rules) {
    // One pass, keeping the n-th chain with probability 1/n: uniform without storing every chain.
    std::optional<Chain> picked;
    uint64_t seen = 0;
    ForEachChain(board, rules, [this, &picked, &seen](const Chain& chain, int) {
        ++seen;
        // The first chain is always taken, as any value modulo 1 is 0. Of three chains, the first
        // survives with 1 x 1/2 x 2/3 = 1/3. One number is drawn per chain, so repeating a run
        // needs the same boards as well as the same seed.
        if (_random.NextU64() % seen == 0) {
            picked = chain;
        }
    });
    return picked;
}

bool SimPolicy::IsDrawable(const SimBoard& board, const Chain& chain, const ChainRules& rules) {
    // The separate empty test matters when MinLength is 0 or less, since front() needs a block.
    if (chain.empty() || static_cast<int>(chain.size()) < rules.MinLength) {
        return false;
    }
    const GridIndex first = chain.front();
    if (!board.Numbers.IsInside(first.Row, first.Column) || board.Numbers[first] < 0) {
        return false;
    }
    const int32_t number = board.Numbers[first];
    for (size_t i = 1; i < chain.size(); ++i) {
        const GridIndex cell = chain[i];
        // Order matters: the bounds test guards the read after it. The last test searches only the
        // cells before this one, and reaching the end of that span means the cell isn't a repeat.
        const bool fits = board.Numbers.IsInside(cell.Row, cell.Column) && board.Numbers[cell] == number &&
                          IsNeighbour(chain[i - 1], cell, rules.AllowDiagonal) &&
                          std::find(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(i), cell) ==
                              chain.begin() + static_cast<std::ptrdiff_t>(i);
        if (!fits) {
            return false;
        }
    }
    return true;
}

int SimPolicy::StackSum(const SimBoard& board, const Chain& chain) {
    int sum = 0;
    for (const GridIndex cell : chain) {
        // Cells outside the stack grid add nothing, so a chain that doesn't fit the board can
        // still be summed.
        if (board.Stacks.IsInside(cell.Row, cell.Column)) {
            sum += board.Stacks[cell];
        }
    }
    return sum;
}

} // namespace tenfold::sim
