#pragma once

#include "engine/core/RandomGenerator.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tenfold {

// The shared list shuffle. It draws from the generator it is handed, the run's shuffle stream in the game,
// so a run's seed fixes every order it makes.
class ListShuffle {
public:
    // Fisher-Yates, in place: for k from the length down to 2, swap entry k-1 with a uniform pick of 0..k-1.
    template <class T> static void Shuffle(std::vector<T>& list, engine::RandomGenerator& random) {
        for (std::size_t k = list.size(); k >= 2; --k) {
            const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int32_t>(k)));
            std::swap(list[j], list[k - 1]);
        }
    }
};

} // namespace tenfold
