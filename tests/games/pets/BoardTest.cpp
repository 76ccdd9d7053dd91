#include "games/pets/play/Board.h"
#include "games/common/BurrowlyWordList.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace Critterkin;

namespace {

/// A board of bare columns and tiles, with a shelter of the given pets.
class BoardTest : public EngineTest {
protected:
    CTKShelterController& shelter(std::vector<CritterkinRarity> rarities) {
        Node& node = canvas().addChild("Shelter");
        node.setActive(false);
        CTKShelterController& pets = node.add<CTKShelterController>();
        for (const CritterkinRarity rarity : rarities) {
            Critterkin::Critterkin& pet = node.addChild("Pet").add<Critterkin::Critterkin>();
            pet.rarity = rarity;
            pets.petPrefabs.push_back(pet);
        }
        node.setActive(true);
        return pets;
    }

    CTKGameUIController& board() {
        canvas().addChild("Modes").add<CritterkinController>();
        CTKGameUIController& play = canvas().addChild("Board").add<CTKGameUIController>();
        play.columnParent = canvas().addChild("Columns");
        play.makeColumn = [](Node& parent) -> CTKGameRow& { return parent.addChild("Column").add<CTKGameRow>(); };
        play.makeTile = [](Node& column) -> CTKLetterTile& { return column.addChild("Letter").add<CTKLetterTile>(); };
        play.makePetTile = [](Node& column) -> CTKPetTile& { return column.addChild("Pet").add<CTKPetTile>(); };
        return play;
    }

    void settle(CTKGameUIController& play) {
        for (int i = 0; i < 600 && !play.settled(); ++i)
            drive->frames(1);
        ASSERT_TRUE(play.settled());
    }
};

TEST_F(BoardTest, AShelterWithoutSomeRaritiesStillSendsPets) {
    CTKShelterController& pets = shelter({CritterkinRarity::Common});
    for (int i = 0; i < 300; ++i)
        ASSERT_NE(pets.GetRandomPet(), nullptr);
}

TEST_F(BoardTest, TilesRestOnTheirSlotsAndATopUpWithNoRoomEnds) {
    shelter(
        {CritterkinRarity::Common, CritterkinRarity::Uncommon, CritterkinRarity::Rare, CritterkinRarity::UltraRare});
    CTKGameUIController& play = board();
    // More pets wanted than columns: once every column is topped by a pet, the top-up must stop.
    play.Init(CTKLevelData({"abc", "defgh"}, 5));
    settle(play);
    ASSERT_EQ(play.currentRows.size(), 2u);
    for (const Ref<CTKGameRow>& row : play.currentRows) {
        ASSERT_FALSE(row->myTiles.empty());
        EXPECT_TRUE(row->myTiles.back()->isPet());
        for (std::size_t i = 0; i < row->myTiles.size(); ++i)
            EXPECT_EQ(row->myTiles[i]->node().anchoredPosition.y, static_cast<float>((i + 1) * 110));
    }
    // A second board replaces the first.
    play.Init(CTKLevelData());
    settle(play);
    EXPECT_EQ(play.currentRows.size(), 7u);
    EXPECT_EQ(play.columnParent->childCount(), 7);
    // A refresh during a fall: the newer fall wins, and the tile still lands on its slot.
    CTKGameTile& tile = *play.currentRows[0]->myTiles[0];
    tile.FallToPosition(900);
    drive->frames(3);
    play.currentRows[0]->RefreshTiles();
    settle(play);
    EXPECT_EQ(tile.node().anchoredPosition.y, 110);
}

} // namespace

namespace {

TEST_F(BoardTest, ABoardWhereNoWordCanBeMadeGetsFreshLettersInItsColumnOfMostVowels) {
    shelter({CritterkinRarity::Common});
    canvas().addChild("Words").add<BurrowlyWordList>();
    CTKGameUIController& play = board();
    struct Case {
        std::vector<std::string> columns;
        int renewed;
    };
    for (const Case& c : {Case{{"aeiou", "uoiea", "eeaao"}, 1},
                          // A lone consonant among vowels makes no word of three listed letters either.
                          Case{{"aaaaa", "eeeee", "iiiiz"}, 1},
                          // Too few letters in any one column for a word: the most vowelled give theirs together.
                          Case{{"ae", "io", "u"}, 1}, Case{{"aeiou", "tcaeo", "eeaao"}, 0}}) {
        SCOPED_TRACE(c.columns.front() + " " + c.columns.back());
        const int before = play.lettersRenewed;
        play.Init(CTKLevelData(c.columns, 0));
        settle(play);
        EXPECT_EQ(play.lettersRenewed - before, c.renewed);
        EXPECT_TRUE(play.HasAMove());
        int letters = 0;
        for (const Ref<CTKGameRow>& row : play.currentRows)
            letters += static_cast<int>(std::ranges::count_if(row->myTiles, [](const auto& t) { return !t->isPet(); }));
        int given = 0;
        for (const std::string& column : c.columns)
            given += static_cast<int>(column.size());
        EXPECT_EQ(letters, given) << "the renewed letters keep their tiles";
    }
}

} // namespace
