#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

/// A small random generator of our own, so that a seed gives the same numbers on every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state(seed) {}

    std::uint64_t next();
    /// From 0 up to, but not including, 1.
    double unit();
    /// From 0 to count - 1; 0 when there is nothing to choose from.
    int below(int count) { return range(0, count); }
    /// From low up to, but not including, high; low when the range is empty.
    int range(int low, int high);
    float range(float low, float high);

    template <class List>
    void shuffle(List& list) {
        for (int n = static_cast<int>(std::size(list)); n > 1; --n) {
            using std::swap;
            swap(list[below(n)], list[n - 1]);
        }
    }

private:
    std::uint64_t state;
};

/// The run's generator, seeded by the engine. Main thread only: seed a worker's own from next().
Random& random();

} // namespace engine
