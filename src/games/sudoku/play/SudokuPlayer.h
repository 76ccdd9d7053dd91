#pragma once

#include "core/player/Player.h"
#include "games/sudoku/board/SudokuModel.h"

namespace Sudoku {

/// How many stars a difficulty's level asks for before it rises.
struct SudokuEconomy {
    static int getStarRequired(int currentLevel);
};

} // namespace Sudoku

/// A player record with a level and a star count per difficulty, for ranks that would rise with stars. The game keeps
/// the plain player record, so nothing adds stars here yet; the record is sent to the server as "machine_ranks".
class SudokuPlayer : public Player {
public:
    struct LevelData {
        int level = 1;
        int star = 0;
    };
    struct SudokuLevelData {
        LevelData easy, medium, hard;
    };

    SudokuLevelData sudokuLevelData;

    /// Easy for a value that is no difficulty, with an error logged.
    LevelData& GetLevelData(Sudoku::Difficulty difficulty);
    int GetLevel(Sudoku::Difficulty difficulty) { return GetLevelData(difficulty).level; }
    int GetStar(Sudoku::Difficulty difficulty) { return GetLevelData(difficulty).star; }
    void SetLevel(Sudoku::Difficulty difficulty, int level);
    /// Rises at most one level a call, once the stars reach what the level asks for.
    void AddStar(Sudoku::Difficulty difficulty, int stars);
    std::string sudokuLevelData_json() const;

    void BuildReflectedLists() override;
    std::vector<SavedMember> SavedMembers() override;
    void AddHardSaves(engine::Json& dictionary) override { mySaver.value().AddHardSavesToDictionary(dictionary); }
    void SoftSave() override { mySaver.value().SoftSaveLite(); }
    void Save() override { mySaver.value().SoftSaveFull(); }

private:
    LevelData* entry(Sudoku::Difficulty difficulty);

    std::optional<EasySaver<SudokuPlayer>> mySaver;
};
