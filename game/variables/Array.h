#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tenfold {

// Shared list asset. Add() keeps the list an ordered set; InsertAtIndex() does not check for
// duplicates, so callers that need repeats use it.
template <typename T> class Array {
public:
    Array() = default;
    explicit Array(std::string name, bool resetToDefaultOnPlay = true)
        : Name(std::move(name)), ResetToDefaultOnPlay(resetToDefaultOnPlay) {}

    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    int32_t Count() const { return static_cast<int32_t>(list.size()); }

    void Clear() { list.clear(); }

    // Appends only a value not yet in the list.
    bool Add(const T& t) {
        if (Contains(t)) {
            return false;
        }
        list.push_back(t);
        return true;
    }

    void InsertAtIndex(int32_t index, const T& t) {
        if (index < 0 || index > Count()) {
            throw std::out_of_range("Array '" + Name + "': insert index " + std::to_string(index) +
                                    " outside 0.." + std::to_string(Count()));
        }
        list.insert(list.begin() + index, t);
    }

    // Removes the first occurrence only.
    bool Remove(const T& t) {
        const auto it = std::find(list.begin(), list.end(), t);
        if (it == list.end()) {
            return false;
        }
        list.erase(it);
        return true;
    }

    bool Contains(const T& t) const { return std::find(list.begin(), list.end(), t) != list.end(); }

    T& operator[](int32_t index) { return list.at(ToSize(index)); }
    const T& operator[](int32_t index) const { return list.at(ToSize(index)); }

    // Called when the asset is enabled at the start of a run.
    void OnEnable() {
        if (ResetToDefaultOnPlay) {
            Clear();
        }
    }

    std::string Name;
    std::vector<T> list;
    bool ResetToDefaultOnPlay = true;

private:
    // A negative index wraps to a huge size and is rejected by at().
    static std::size_t ToSize(int32_t index) { return static_cast<std::size_t>(index); }
};

using ArrayInt = Array<int32_t>;

} // namespace tenfold
