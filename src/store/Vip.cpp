/*
 * Builds three versions of a level table and one cashback table, and separately keeps the pack
 * that was selected last. Versions 2 and 3 hold exact points for the lowest and highest levels and
 * compute those between, while version 1 is written out in full. A row's index in its table is its
 * level, so rows have to be added in level order. The tables are built once and handed out by
 * reference.
 */
#include "store/Vip.h"

#include "core/base/NotificationCenter.h"
#include "engine/base/Static.h"

#include <cmath>

using engine::Decimal;

namespace {

using Level = VipEconomy::Level;

const std::vector<int> kClubPointsStart{5, 10, 13, 15, 17, 20, 22, 25, 30, 35, 40, 45, 50};
const std::vector<int> kClubPointsEnd{928, 936, 944, 952, 960, 968};

/// Levels 0 to 99: the known head and tail, and a straight line between them.
int clubPoints(int level) {
    // The head list covers levels 0 to 12 and the six tail values cover 94 to 99, so level 100
    // must not be asked for here.
    const int head = static_cast<int>(kClubPointsStart.size()) - 1, tail = 94;
    if (level <= head)
        return kClubPointsStart[static_cast<std::size_t>(level)];
    if (level >= tail)
        return kClubPointsEnd[static_cast<std::size_t>(level - tail)];
    // Multiplying before dividing keeps the rounding small: level 93 gives 50 + 878 * 81 / 82 =
    // 917, where a truncated step of 10 per level would reach 860.
    return kClubPointsStart.back() +
           (kClubPointsEnd.front() - kClubPointsStart.back()) * (level - head) / (tail - head);
}

/// The known head and tail, and a geometric climb between them.
int requiredPoints(const std::vector<int>& head, const std::vector<int>& tail, int level) {
    // The tail is placed so that its last value belongs to level 99; three values therefore start
    // at level 97.
    const int last = static_cast<int>(head.size()) - 1, tailStart = 100 - static_cast<int>(tail.size());
    if (level <= last)
        return head[static_cast<std::size_t>(level)];
    if (level >= tailStart)
        return tail[static_cast<std::size_t>(level - tailStart)];
    const double from = head.back(), to = tail.front();
    // The growth factor is constant. Version 2 takes 88 steps from 78750 at level 9 to 80782354 at
    // level 97, about 8.2 percent a level.
    return static_cast<int>(std::lround(from * std::pow(to / from, double(level - last) / double(tailStart - last))));
}

// All five arguments are plain ints, so swapping two of them still compiles; keep to this order.
Level level(int required, int purchase, int vip, int login, int club) {
    return {{"req_points", required},
            {"purchase_pct", purchase},
            {"vip_pct", vip},
            {"login_pct", login},
            {"club_points", club}};
}

std::vector<Level> version1() {
    const int required[] = {0,      750,    2350,   4450,   7550,    11800,   16800,  23800,  32600,
                            43200,  56800,  71400,  88300,  107200,  129200,  155200, 195200, 250200,
                            320200, 425200, 550200, 701200, 1011200, 1511200, 2511200};
    const int bonus[] = {0,   10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110, 120,
                         130, 140, 160, 180, 200, 220, 240, 260, 280, 300, 350, 400};
    const int vip[] = {0,  5,  10, 15, 20, 25, 30, 35,  40,  45,  50,  55, 60,
                       65, 70, 75, 80, 85, 90, 95, 100, 110, 120, 130, 150};
    const int club[] = {0,   10,  15,  20,  25,  35,  45,  55,  65,  75,  100, 125, 150,
                        175, 200, 225, 275, 325, 375, 425, 500, 575, 650, 725, 800};
    std::vector<Level> table;
    // The first array sets the row count, so the other three need the same 25 entries. The bonus
    // serves as both purchase and login percentage.
    for (std::size_t k = 0; k < std::size(required); ++k)
        table.push_back(level(required[k], bonus[k], vip[k], bonus[k], club[k]));
    return table;
}

std::vector<Level> version2() {
    const std::vector<int> head{0, 750, 2625, 6000, 11250, 18750, 28875, 42000, 58500, 78750};
    const std::vector<int> tail{80782354, 83555318, 86399531};
    std::vector<Level> table;
    for (int k = 0; k < 100; ++k) {
        const int bonus = k == 0 ? 0 : 5 * k + 5;
        table.push_back(level(requiredPoints(head, tail, k), bonus, 5 * k, bonus, clubPoints(k)));
    }
    return table;
}

std::vector<Level> version3() {
    const std::vector<int> head{0, 175, 551, 1158, 2019, 3160, 4601, 6362, 8462, 10919};
    const std::vector<int> tail{189100942, 215349655, 245925284};
    std::vector<Level> table;
    for (int k = 0; k < 100; ++k) {
        // From level 4 on the percentage rises by 5 every second level: 15 at level 4, 20 at 5 and
        // 6, 25 at 7. The cap takes effect at level 99, where the formula gives 255.
        const int purchase = k == 0 ? 0 : k <= 3 ? 5 * k : std::min(5 * ((k + 3) / 2), 250);
        table.push_back(level(requiredPoints(head, tail, k), purchase, 5 * k, k == 0 ? 0 : 5 * k + 5, clubPoints(k)));
    }
    // Row 100 exists in this version alone. Its -1 is lower than any real threshold, so a search
    // by points has to treat this row apart.
    table.push_back(level(-1, 250, 500, 500, 1000));
    return table;
}

std::vector<std::map<std::string, Decimal>> cashback() {
    const std::pair<int, Decimal> steps[] = {{1, 0},   {4, 1},
                                             {8, 2},   {13, 3},
                                             {23, 5},  {33, Decimal::parse("7.5").value()},
                                             {43, 10}, {53, Decimal::parse("12.5").value()},
                                             {73, 15}, {99, 20},
                                             {100, 25}};
    std::vector<std::map<std::string, Decimal>> table;
    // The first number of a step is the last level it covers: level 5 passes 1 and 4 and stops at
    // 8, for 2 percent. Without the break, a level would add several rows and shift the index of
    // those after it.
    for (int k = 0; k <= 100; ++k)
        for (const auto& [last, percent] : steps)
            if (k <= last) {
                table.push_back({{"cashback_pct", percent}});
                break;
            }
    return table;
}

engine::Static<std::optional<PurchaseModel>> selectedPack;

} // namespace

const std::vector<Level>& VipEconomy::GetVipConfiguration(int version) {
    // The first call builds all three, whichever is asked for. Their sizes differ (25, 100 and 101
    // rows), so callers should go by the size of the table they get.
    static const std::vector<Level> v1 = version1(), v2 = version2(), v3 = version3();
    return version == 2 ? v2 : version == 3 ? v3 : v1;
}

const std::vector<std::map<std::string, Decimal>>& VipEconomy::GetVipConfigurationDecimal(int) {
    static const std::vector<std::map<std::string, Decimal>> table = cashback();
    return table;
}

const std::optional<PurchaseModel>& VipPreviewer::LastSelectedPack() {
    return *selectedPack;
}

void VipPreviewer::NewPackSelected(const PurchaseModel& pack) {
    // Stored before the post, which carries no pack, so that an observer reading LastSelectedPack
    // finds the new one.
    selectedPack = pack;
    NotificationCenter::Post("UpdateVipPreview");
}
