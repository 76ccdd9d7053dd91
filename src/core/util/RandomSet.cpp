/*
 * Draws random integers by weight from one list and keeps a second list of what was set aside. A
 * draw without replacement moves the entry across, so an item sits in one list at a time, and
 * reset joins the two again. The static range functions touch neither list and use the run's own
 * generator.
 */
#include "core/util/RandomSet.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace {

int totalWeight(const std::vector<int>& weights) {
    return std::accumulate(weights.begin(), weights.end(), 0);
}

/// A non-negative integer below the count, which must be above 0.
std::int64_t below(engine::Random& random, std::int64_t count) {
    return static_cast<std::int64_t>(random.next() % static_cast<std::uint64_t>(count));
}

} // namespace

void RandomSet::add(int item, int weight) {
    const auto same = [&](const Entry& entry) { return entry.item == item; };
    // Looks through the set-aside items too: a duplicate there would come back with the next
    // reset.
    if (std::ranges::any_of(items, same) || std::ranges::any_of(used, same))
        throw std::invalid_argument("RandomSet: " + std::to_string(item) + " is in the set already");
    items.push_back({item, weight});
}

void RandomSet::addIntRange(int lowest, int highest) {
    for (int item = lowest; item <= highest; ++item) {
        add(item, 1);
        // Leaves before the increment, which would overflow when the highest is the largest int.
        if (item == highest)
            break;
    }
}

int RandomSet::getWeight(int item) const {
    const auto found = std::ranges::find(items, item, &Entry::item);
    return found == items.end() ? 0 : found->weight;
}

int RandomSet::roll(bool unweighted) {
    if (items.empty())
        return 0;
    std::vector<int> weights;
    for (const Entry& entry : items)
        weights.push_back(unweighted ? 1 : std::max(entry.weight, 0));
    // With no weight at all, a weighted draw would have nothing to divide by.
    if (totalWeight(weights) <= 0)
        std::ranges::fill(weights, 1);
    // Weights 2, 0 and 3 give a number from 0 to 4. A 2 becomes 0 after the first weight, stays 0
    // after the second and falls to -3 at the third, which is chosen; a weight of 0 can't win.
    std::int64_t left = below(*random, totalWeight(weights));
    std::size_t chosen = items.size() - 1;
    for (std::size_t index = 0; index < items.size(); ++index) {
        left -= weights[index];
        if (left < 0) {
            chosen = index;
            break;
        }
    }
    // Copied out first, since use() erases the entry from the list.
    const int item = items[chosen].item;
    if (!replacement)
        use(item);
    return item;
}

std::vector<int> RandomSet::stream(int count) {
    reset();
    std::vector<int> drawn;
    // With replacement on, the list doesn't shrink and the count alone ends the loop.
    while (!items.empty() && static_cast<int>(drawn.size()) < count)
        drawn.push_back(roll());
    return drawn;
}

void RandomSet::reset() {
    items.insert(items.end(), used.begin(), used.end());
    used.clear();
}

void RandomSet::clear() {
    items.clear();
    used.clear();
}

void RandomSet::printBuckets() const {
    std::string text = "avail( ";
    for (const Entry& entry : items)
        text += std::to_string(entry.item) + ", ";
    text += ")used( ";
    for (const Entry& entry : used)
        text += std::to_string(entry.item) + ", ";
    engine::logInfo(text + ")");
}

int RandomSet::singleInRange(int lowest, int highest) {
    if (highest < lowest)
        return lowest;
    // Widened before subtracting: the full int range has 4294967296 values.
    const std::int64_t span = static_cast<std::int64_t>(highest) - lowest + 1;
    return static_cast<int>(lowest + below(engine::random(), span));
}

int RandomSet::singleInRange(const std::vector<int>& range) {
    return range.empty() ? 0 : singleInRange(range.front(), range.back());
}

void RandomSet::move(int item, Entries& from, Entries& to) {
    const auto found = std::ranges::find(from, item, &Entry::item);
    if (found == from.end())
        return;
    // Copied before the erase, which ends the iterator; the two lists must be different ones.
    to.push_back(*found);
    from.erase(found);
}
