#pragma once

#include "engine/base/Random.h"

#include <vector>

/// A bag of weighted integers to draw from.
class RandomSet {
public:
    /// Draws from the run's generator. On a worker thread, give it one of that thread's own.
    explicit RandomSet(engine::Random& generator = engine::random()) : random(&generator) {}

    /// Whether a drawn item stays in the bag.
    bool replacement = false;

    /// Throws when the item is in the bag already.
    void add(int item, int weight);
    /// Both ends included, with weight 1.
    void addIntRange(int lowest, int highest);
    int count() const { return static_cast<int>(items.size()); }
    int remainingCount() const { return count(); }
    /// 0 for an item that is not in the bag.
    int getWeight(int item) const;

    /// 0 from an empty bag. When no item has any weight, all are equally likely.
    int roll(bool unweighted = false);
    /// Puts everything back, then draws so many items, or as many as there are.
    std::vector<int> stream(int count);
    /// Sets an item aside, as a draw does.
    void use(int item) { move(item, items, used); }
    void replace(int item) { move(item, used, items); }
    void reset();
    void clear();
    void printBuckets() const;

    /// Both ends included; the lowest when the range is empty.
    static int singleInRange(int lowest, int highest);
    /// Between the list's first and last element; 0 for an empty list.
    static int singleInRange(const std::vector<int>& range);

private:
    struct Entry {
        int item;
        int weight;
    };
    using Entries = std::vector<Entry>;

    static void move(int item, Entries& from, Entries& to);

    engine::Random* random;
    Entries items, used;
};
