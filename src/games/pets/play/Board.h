#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/motion/Routine.h"
#include "games/common/BurrowlyWordList.h"
#include "games/pets/data/Letters.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Label;
} // namespace engine

namespace Critterkin {

enum class CritterkinGameMode { ChapterMode = 0, DailyChallenge = 1 };
enum class CritterkinRarity { Common = 0, Uncommon = 1, Rare = 2, UltraRare = 3 };
enum class CritterkinType { Cat = 0, Dog = 1, Bunny = 2, Turtle = 3, Rodant = 4, Reptile = 5 };
inline constexpr int kRarities = 4;

/// How a mode of play treats the pets.
class CTKGameMode {
public:
    virtual ~CTKGameMode() = default;
    virtual void StartLevel() {}
    /// Moves a pet of that rarity stays before it runs away; -1 for never.
    virtual int MovesBeforeEscape(CritterkinRarity rarity);
};
class CTKChapterMode : public CTKGameMode {};
class CTKDailyChallenge : public CTKGameMode {};

/// Holds the mode of the game on the board.
class CritterkinController : public MonoSingleton<CritterkinController> {
public:
    CritterkinGameMode currentMode = CritterkinGameMode::ChapterMode;

    void Init(CritterkinGameMode mode);
    void Reset() {}
    CTKGameMode& currentGame();

private:
    std::unique_ptr<CTKGameMode> chapterMode, dailyChallenge;
};

/// A pet that the shelter can send to the board: its kind, how rare it is and its picture.
class Critterkin : public engine::Component {
public:
    CritterkinRarity rarity = CritterkinRarity::Common;
    CritterkinType type = CritterkinType::Cat;
    /// The picture's resource, and the name the tiles show it by.
    std::string art, name;

    CritterkinRarity getRarity() const { return rarity; }
    CritterkinType getType() const { return type; }
};

/// The pets waiting at the shelter, by rarity.
class CTKShelterController : public MonoSingleton<CTKShelterController> {
public:
    std::vector<engine::Ref<Critterkin>> petPrefabs;

    const std::vector<engine::Ref<Critterkin>>& getPetPrefabs() const { return petPrefabs; }
    /// Sorts the pets by rarity; a rarity without a pet borrows the whole shelter, with one warning.
    void Init();
    /// A rarity by its odds (55, 34, 9 and 2 in 100), then one of its pets.
    Critterkin* GetRandomPet();

protected:
    void onEnable() override;

private:
    std::map<CritterkinRarity, std::vector<engine::Ref<Critterkin>>> byRarity;
};

class CTKGameRow;

/// A tile of a column: it falls into its slot and fades in on the way.
class CTKGameTile : public engine::Component {
public:
    float fallSpeed = 2000, fadeInTime = 0.5f;
    char myCharacater = 0;
    engine::Ref<CTKGameRow> row;

    virtual ~CTKGameTile() = default;
    virtual char getCharacter() const { return myCharacater; }
    virtual void setCharacter(char c) { myCharacater = c; }
    virtual void SetLetter(char letter) { myCharacater = letter; }
    virtual bool isPet() const { return false; }

    /// Falls to that height of its column; a newer fall replaces one under way.
    void FallToPosition(float yPos);
    void Init(float startingHeight, CTKGameRow& myRow);
    /// Leaves its column and goes out of sight.
    void HideTile(bool setActive);
    bool falling() const { return fall.running(); }

private:
    engine::Routine fallTo(float yPos);
    engine::RoutineHandle fall;
};

/// A letter to pick. Its face turns to the accent while it is picked.
class CTKLetterTile : public CTKGameTile {
public:
    engine::Ref<engine::Label> myText;
    engine::Ref<engine::Image> image;
    std::function<void()> onSelectedLook, onDeselectedLook;

    void SetLetter(char letter) override;
    void OnClick();
    void DisplaySelected();
    void DisplayDeselected();
};

/// A pet on a column, with the moves it stays before it runs away.
class CTKPetTile : public CTKGameTile {
public:
    engine::Ref<engine::Node> petDisplay;
    engine::Ref<Critterkin> myPet;
    int myMoveTime = -1;
    engine::Ref<engine::Label> myText;
    /// What shows and hides with the count; the label alone when unset.
    engine::Ref<engine::Node> movesBadge;
    /// Builds the pet's picture inside the tile, tinted by rarity.
    std::function<engine::Node&(engine::Node& tile, const Critterkin& pet)> buildDisplay;

    bool isPet() const override { return true; }
    void DisplayPet(Critterkin& thisPet);
    /// True when the pet has just run out of moves.
    bool DecrementMovesRemaining();
    engine::Routine AnimateCapture();
    engine::Routine RunAway();
    void SavePet() {}

private:
    void showMoves();
};

/// One column of tiles, bottom first.
class CTKGameRow : public engine::Component {
public:
    int pixelsPerTile = 100;
    std::vector<engine::Ref<CTKGameTile>> myTiles;
    ColData myData;

    void Init(int tileHeight, ColData data);
    void AddTile(CTKGameTile& tile);
    void RefreshTiles();
    /// The height at which the tile of that index rests.
    float slotHeight(int index) const { return static_cast<float>((index + 1) * (pixelsPerTile + 10)); }
};

class CTKWordDisplayTile : public engine::Component {
public:
    engine::Ref<engine::Label> myText;
    engine::Ref<CTKGameTile> myTile;

    void SetLetter(CTKGameTile& tile);
};

/// The picked letters in the order they were picked.
class CTKWordDisplay : public engine::Component {
public:
    std::function<CTKWordDisplayTile&(engine::Node& display)> ctkWordDisplayTilePrefab;
    std::vector<engine::Ref<CTKWordDisplayTile>> currentDisplayTiles, currentHiddenTiles;

    void AddingTile(CTKGameTile& tile);
    void RemovingTile(CTKGameTile& tile);
    void DeselectAllTiles();
    CTKWordDisplayTile& getTile();
    void ReturnTile(CTKWordDisplayTile& tile);
};

/// The board: builds the columns, takes picks, judges the word, and on a submission takes the tiles, captures and
/// counts down pets, refills empty columns and brings the pets back to the board's count.
class CTKGameUIController : public MonoSingleton<CTKGameUIController> {
public:
    static constexpr int kMostPicks = 7;

    /// Builders of a column, a letter tile and a pet tile (the look's).
    std::function<CTKGameRow&(engine::Node& parent)> makeColumn;
    std::function<CTKLetterTile&(engine::Node& column)> makeTile;
    std::function<CTKPetTile&(engine::Node& column)> makePetTile;
    int tileHeight = 100;
    engine::Ref<engine::Node> columnParent, submitButton;
    std::vector<engine::Ref<CTKGameRow>> currentRows;
    std::vector<engine::Ref<CTKGameTile>> currentSelectedTiles;
    engine::Ref<CTKWordDisplay> myDisplay;
    CTKLevelData currentData;
    std::vector<char> vowls;
    static constexpr char vowl[] = {'a', 'e', 'i', 'o', 'u'};
    /// Words submitted since the start; nothing keeps them.
    int wordsSubmitted = 0;
    /// Times that a board where no word could be made was given fresh letters.
    int lettersRenewed = 0;

    /// Starts a board for the level, in place of any earlier one.
    void Init(CTKLevelData incData);
    void ClickTile(CTKGameTile& tile);
    void SelectTile(CTKGameTile& tile);
    void DeselectTile(CTKGameTile& tile);
    void CheckWord();
    void SubmitWord();
    bool CheckVictory() const { return false; }
    float GivePercentageOfCurrentVowels(const std::string& letters) const;
    /// The picked letters in click order.
    std::string currentWord() const;
    /// A board being built or a submission running: taps wait for it.
    bool busy() const { return building.running() || submitting.running(); }
    /// Not busy, and every tile at rest in its slot.
    bool settled() const;
    /// How many of each letter the board's letter tiles hold, as the word lists count them.
    BurrowlyWordList::LetterCounts letterCounts() const;
    /// A listed word of three letters or more can be spelt from the board.
    bool HasAMove() const;

    engine::Routine CoolInit(CTKLevelData incData);
    engine::Routine AddLettersToRow(engine::Ref<CTKGameRow> row, std::string letters);
    engine::Routine AddPetToRow(engine::Ref<CTKGameRow> row);
    engine::Routine SubmitCoroutine();
    engine::Routine CheckPetCapture();
    engine::Routine DecrementPetTiles();
    engine::Routine CheckRows();
    engine::Routine CheckAddPets();
    /// The game has no end, so a board where no word can be made gets fresh letters in the column of most vowels,
    /// enough for a word at least, with a message.
    engine::Routine KeepAMove();

private:
    void clearBoard();
    engine::RoutineHandle building, submitting;
};

} // namespace Critterkin
