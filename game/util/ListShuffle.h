#pragma once

#include "engine/core/RandomGenerator.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tenfold {

// The process-wide list shuffle: one generator, seeded from the clock on first use (once per process),
// reseedable so tests get a known order.
class ListShuffle {
public:
    // Fisher-Yates, in place: for k from the length down to 2, swap entry k-1 with a uniform pick of 0..k-1.
    template <class T> static void Shuffle(std::vector<T>& list) {
        engine::RandomGenerator& random = Generator();
        for (std::size_t k = list.size(); k >= 2; --k) {
            const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int32_t>(k)));
            std::swap(list[j], list[k - 1]);
        }
    }

    static void Seed(uint64_t seed);

private:
    static engine::RandomGenerator& Generator();
};

} // namespace tenfold
