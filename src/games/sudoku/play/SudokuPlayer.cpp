/*
 * Keeps a level and a star count for each difficulty and turns them into one saved JSON text.
 * Changes go through a lookup that finds no record for None. BuildReflectedLists must run before
 * any of the saving methods, because it creates the saver they use.
 */
#include "games/sudoku/play/SudokuPlayer.h"

#include "engine/base/Log.h"
#include "engine/values/Json.h"

#include <nlohmann/json.hpp>

namespace Sudoku {

int SudokuEconomy::getStarRequired(int currentLevel) {
    static constexpr std::pair<int, int> kTable[] = {{1, 1}, {3, 3},  {5, 4},  {7, 5},  {8, 6},
                                                     {9, 7}, {10, 8}, {11, 9}, {20, 10}};
    // The first row whose limit is not below the level wins, so the rows must stay in rising
    // order. Level 2 needs 3 stars, level 12 needs 10 and level 21 needs 15.
    for (const auto& [upTo, stars] : kTable)
        if (currentLevel <= upTo)
            return stars;
    return 15;
}

} // namespace Sudoku

SudokuPlayer::LevelData* SudokuPlayer::entry(Sudoku::Difficulty difficulty) {
    switch (difficulty) {
    case Sudoku::Difficulty::Apprentice: return &sudokuLevelData.easy;
    case Sudoku::Difficulty::Scholar: return &sudokuLevelData.medium;
    case Sudoku::Difficulty::Master: return &sudokuLevelData.hard;
    case Sudoku::Difficulty::None: break;
    }
    return nullptr;
}

SudokuPlayer::LevelData& SudokuPlayer::GetLevelData(Sudoku::Difficulty difficulty) {
    if (LevelData* found = entry(difficulty))
        return *found;
    engine::logError("Invalid Sudoku difficulty input.");
    // The reference is to the live easy record, so writing through it would change easy. SetLevel
    // and AddStar use entry instead and ignore None.
    return sudokuLevelData.easy;
}

void SudokuPlayer::SetLevel(Sudoku::Difficulty difficulty, int level) {
    if (LevelData* found = entry(difficulty))
        found->level = level;
}

void SudokuPlayer::AddStar(Sudoku::Difficulty difficulty, int stars) {
    LevelData* found = entry(difficulty);
    if (!found)
        return;
    found->star += stars;
    // At level 2, adding 7 stars to 0 spends 3 and gives level 3 with 4 left. Those 4 would meet
    // level 3's need of 3, but wait for the next call.
    if (const int required = Sudoku::SudokuEconomy::getStarRequired(found->level); found->star >= required) {
        found->star -= required;
        ++found->level;
    }
}

std::string SudokuPlayer::sudokuLevelData_json() const {
    const auto write = [](const LevelData& data) { return engine::Json{{"level", data.level}, {"star", data.star}}; };
    const std::string text = engine::writeJson(engine::Json{{"easy", write(sudokuLevelData.easy)},
                                                            {"medium", write(sudokuLevelData.medium)},
                                                            {"hard", write(sudokuLevelData.hard)}});
    engine::logInfo(text);
    return text;
}

void SudokuPlayer::BuildReflectedLists() {
    sudokuLevelData = {};
    // The saver is rebuilt on this player; until then, value() in the save methods throws.
    mySaver.emplace(*this);
}

std::vector<SavedMember> SudokuPlayer::SavedMembers() {
    std::vector<SavedMember> members = Player::SavedMembers();
    // The text is built when the function is called, so it holds the levels of that moment. It
    // captures this and must not outlive the player.
    members.push_back({std::function<std::string()>([this] { return sudokuLevelData_json(); }),
                       {.serializedName = "player_machine_ranks"},
                       {.serializedName = "machine_ranks"}});
    return members;
}
