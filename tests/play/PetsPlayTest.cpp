/*
 * Drives the pets game with pointer taps and checks it from two sides: what the screen shows, and
 * what CTKGameUIController holds. The PetsPlay fixture turns the visible items into columns,
 * letter tiles and the picked word, then finds a spellable word and taps it out. A usual round
 * runs launch, play, wordOnBoard, spell, Submit and settle; the board has to be settled before it
 * is read, because tiles move and are destroyed after a word. Later tests check the layout in wide
 * and tall windows, and boards with the Spanish ñ.
 */
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "engine/scene/Scene.h"
#include "games/common/BurrowlyWordList.h"
#include "games/common/PlayArea.h"
#include "games/pets/play/Board.h"
#include "support/PlayTest.h"

#include <gmock/gmock.h>

#include <array>
#include <cctype>
#include <map>

using namespace engine;
using namespace Critterkin;

namespace {

/// Plays the pets game by the pointer, reading the board off the screen.
class PetsPlay : public PlayTest {
protected:
    PetsPlay() {
        options.game = "Critterkin";
        options.seed = 7;
    }

    /// What one column shows, bottom first: a letter, or "Pet <name>" for a pet.
    using Column = std::vector<std::string>;

    /// The columns left to right, read from the letter tiles' labels and the pets' name tags.
    std::vector<Column> columns() const {
        std::map<int, std::vector<std::pair<float, std::string>>> byX;
        for (const Item& item : see()) {
            const auto at = item.path.find("/Bed/Columns/Column/");
            if (at == std::string::npos)
                continue;
            // The searched text is 20 characters long, so the rest is the path below the column:
            // "Letter" itself for a letter tile, or a pet's name tag further down.
            const std::string rest = item.path.substr(at + 20);
            // Tiles of one column share a centre x and so fall into the same 20-wide bucket: a
            // centre at 270 gives 13. The map's key order then puts the columns left to right. A
            // column with no tile gets no entry at all, so the result can be shorter than the
            // board.
            const int x = static_cast<int>(item.rect.center().x / 20);
            if (item.button && rest == "Letter")
                byX[x].emplace_back(item.rect.center().y, item.text);
            else if (rest.starts_with("Pet ") && rest.ends_with("/Display/Name"))
                byX[x].emplace_back(item.rect.center().y, "Pet " + item.text);
        }
        std::vector<Column> all;
        for (auto& [x, tiles] : byX) {
            // Screen y grows downward, so sorting by descending y puts the bottom tile first, the
            // same order as initialLetters and myTiles.
            std::ranges::sort(tiles, std::greater{});
            Column column;
            for (const auto& tile : tiles)
                column.push_back(tile.second);
            all.push_back(std::move(column));
        }
        return all;
    }

    std::vector<Item> letterTiles() const {
        std::vector<Item> found;
        for (Item& item : see())
            if (item.button && item.path.ends_with("/Bed/Columns/Column/Letter"))
                found.push_back(std::move(item));
        return found;
    }

    // The word on the shelf, in the order the screen lists its letters; empty when nothing is
    // picked.
    std::string picked() const {
        std::string word;
        for (const Item& item : see())
            if (item.path.ends_with("/Word/Picked/Face/Letter"))
                word += item.text;
        return word;
    }

    void tapItem(const Item& item) {
        drive->tap(item.rect.center());
        drive->frames(2);
    }

    /// Waits until the board takes picks again.
    void settle() {
        // Bounded at 400 turns of 6 frames, so a board that stays busy ends in a failed check
        // instead of a hang. The wait after it gives the tiles time to come to rest before their
        // places are read.
        for (int i = 0; i < 400 && CTKGameUIController::Instance()->busy(); ++i)
            drive->frames(6);
        drive->wait(0.6);
    }

    void play() {
        tap("Play");
        drive->frames(2);
        settle();
    }

    /// A listed word that the board's letters make, longest first.
    std::string wordOnBoard() const {
        // Counts of each letter on the board, indexed from 'a'. This holds for plain lower-case
        // letters only; the Spanish fixture spells by whole labels instead.
        std::array<int, 26> counts{};
        for (const Item& item : letterTiles())
            ++counts[static_cast<std::size_t>(item.text[0] - 'a')];
        BurrowlyWordList& words = *BurrowlyWordList::Instance();
        // Words are drawn at random, up to 2000 for each length, so an empty answer means that no
        // draw fitted, not that the board has no word.
        for (int length = 6; length >= 3; --length)
            for (int tries = 0; tries < 2000; ++tries) {
                const std::string word = toLower(words.GetRandomWord(length));
                std::array<int, 26> need{};
                // Each letter raises its need before the comparison, so repeats are counted: with
                // one n on the board, "noon" fails at its second n, where the need of 2 exceeds
                // the count of 1.
                if (std::ranges::all_of(word, [&](char c) {
                        return ++need[static_cast<std::size_t>(c - 'a')] <= counts[static_cast<std::size_t>(c - 'a')];
                    }))
                    return word;
            }
        return {};
    }

    /// Taps the word's letters, each from the first unpicked tile that shows it; answers the tiles tapped.
    std::vector<Item> spell(const std::string& word, std::vector<Item> skip = {}) {
        std::vector<Item> tiles = letterTiles(), tapped;
        // Tiles tapped by an earlier call are told by their rectangles and left out, because a
        // second tap on a picked tile would unpick it.
        std::erase_if(tiles, [&skip](const Item& item) {
            return std::ranges::any_of(skip, [&item](const Item& s) { return s.rect == item.rect; });
        });
        for (const char c : word) {
            const auto at = std::ranges::find_if(tiles, [c](const Item& item) { return item.text[0] == c; });
            if (at == tiles.end())
                throw std::runtime_error("no tile shows " + std::string(1, c));
            tapItem(*at);
            tapped.push_back(*at);
            // A tile is used once, so a double letter in the word goes on to another tile.
            tiles.erase(at);
        }
        return tapped;
    }
};

TEST_F(PetsPlay, PlayShowsTheDefaultLevelWithPetsOnTop) {
    launch();
    EXPECT_FALSE(find("DailyChallenge")) << "no challenge can be played here";
    play();
    const CTKLevelData& level = CTKGameUIController::Instance()->currentData;
    const std::vector<Column> shown = columns();
    ASSERT_EQ(shown.size(), 7u) << describe();
    int pets = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const ColData& data = level.colData[i];
        Column expected;
        for (const char c : data.initialLetters)
            expected.push_back(std::string(1, c));
        // Checked before the column is cut to its first five tiles below, which needs at least
        // that many. A pet adds one tile, on top of the letters.
        ASSERT_EQ(shown[i].size(), expected.size() + (data.initialPet ? 1 : 0)) << i;
        EXPECT_EQ(Column(shown[i].begin(), shown[i].begin() + 5), expected) << "column " << i;
        for (const char c : data.initialLetters)
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)));
        if (data.initialPet) {
            EXPECT_TRUE(shown[i].back().starts_with("Pet ")) << "column " << i;
            ++pets;
        }
    }
    EXPECT_EQ(pets, level.totalInitialPets);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(PetsPlay, PicksShowInClickOrderAndSubmitOnlyForAListedWord) {
    launch();
    play();
    const std::string word = wordOnBoard();
    ASSERT_GE(word.size(), 3u);
    std::vector<Item> tapped = spell(word.substr(0, 2));
    EXPECT_EQ(picked(), word.substr(0, 2));
    EXPECT_FALSE(find("Submit")) << "two letters are never a word";
    // The first two tiles are passed as skip: if the third letter repeats one of them, it has to
    // come from another tile.
    const std::vector<Item> rest = spell(word.substr(2), tapped);
    tapped.insert(tapped.end(), rest.begin(), rest.end());
    EXPECT_EQ(picked(), word);
    EXPECT_TRUE(find("Submit")) << word;
    // The picked letters fill the shelf's empty slots from the left, which show where the word will appear.
    const CTKWordDisplay* display = findComponent<CTKWordDisplay>();
    ASSERT_TRUE(display && display->node().parent());
    const Node* slots = display->node().parent()->find("Slots");
    ASSERT_TRUE(slots);
    ASSERT_EQ(slots->childCount(), CTKGameUIController::kMostPicks);
    ASSERT_EQ(display->currentDisplayTiles.size(), word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        const Rect slot = slots->child(static_cast<int>(i)).worldRect();
        EXPECT_TRUE(slot.contains(display->currentDisplayTiles[i]->node().worldRect().center()))
            << "letter " << i << " of " << word << " is not over its slot";
    }

    // Unpicking the first letter keeps the others in order; picking it again puts it at the end, once.
    tapItem(tapped.front());
    EXPECT_EQ(picked(), word.substr(1));
    tapItem(tapped.front());
    EXPECT_EQ(picked(), word.substr(1) + word[0]);
    EXPECT_EQ(CTKGameUIController::Instance()->currentWord(), picked());
    // Moving the first letter to the end can make another listed word, as "tea" becomes "eat", so
    // Submit is expected according to the list. The board's letters are lower-case and the list is
    // asked in capitals.
    const bool listed = BurrowlyWordList::Instance()->IsWord(toUpper(picked()));
    EXPECT_EQ(find("Submit").has_value(), listed) << picked();

    // Seven picks at most: an eighth tap on an unpicked tile is ignored.
    for (const Item& item : tapped)
        tapItem(item);
    EXPECT_EQ(picked(), "");
    const std::vector<Item> all = letterTiles();
    for (std::size_t i = 0; i < 8 && i < all.size(); ++i)
        tapItem(all[i]);
    EXPECT_EQ(picked().size(), 7u);
}

// Works out each column's outcome from the board and the picked tiles, submits the word, then
// compares. The forecast has to come before Submit, which clears the selection and destroys tiles.
TEST_F(PetsPlay, ASubmittedWordTakesItsTilesCapturesCountsDownAndRefills) {
    launch();
    play();
    CTKGameUIController& board = *CTKGameUIController::Instance();
    const int keep = board.currentData.totalInitialPets;
    int captures = 0, escapes = 0, refills = 0, words = 0;
    for (int round = 0; round < 40; ++round) {
        // Home and Play deal a fresh board when this one spells nothing.
        const std::string word = wordOnBoard();
        if (word.empty())
            break;
        ++words;
        spell(word);
        ASSERT_TRUE(find("Submit")) << word;
        // What the rules say the word will do, worked out from the board before it is submitted.
        std::vector<std::size_t> expectedLetters;
        // Kept as Ref, which reads as false once its tile is destroyed; the checks after Submit
        // rely on that to tell which pets left.
        std::vector<Ref<CTKPetTile>> captured, escaping, staying;
        std::vector<int> stayingMoves;
        for (const Ref<CTKGameRow>& row : board.currentRows) {
            std::vector<Ref<CTKGameTile>> left;
            for (const Ref<CTKGameTile>& tile : row->myTiles)
                if (std::ranges::none_of(board.currentSelectedTiles,
                                         [&](const auto& p) { return p.get() == tile.get(); }))
                    left.push_back(tile);
            std::size_t letters = std::ranges::count_if(left, [](const auto& t) { return !t->isPet(); });
            // myTiles runs from the bottom up, so a pet at the front has no letter left beneath it
            // and is captured. It leaves the list here and is not counted again as escaping or
            // staying.
            if (!left.empty() && left.front()->isPet()) {
                captured.push_back(static_cast<CTKPetTile*>(left.front().get()));
                left.erase(left.begin());
            }
            for (const Ref<CTKGameTile>& tile : left)
                if (tile->isPet()) {
                    auto* pet = static_cast<CTKPetTile*>(tile.get());
                    // A word costs every pet that is not captured one move: a pet at 1 escapes, a
                    // pet at 3 stays with 2.
                    if (pet->myMoveTime == 1) {
                        escaping.push_back(pet);
                    } else {
                        staying.push_back(pet);
                        stayingMoves.push_back(pet->myMoveTime - 1);
                    }
                }
            refills += left.empty() ? 1 : 0;
            // A column left empty is refilled to its full height. If a word takes the last two
            // letters under a pet, the pet is captured, nothing is left, and maxHeight letters are
            // expected instead of 0.
            expectedLetters.push_back(left.empty() ? static_cast<std::size_t>(row->myData.maxHeight) : letters);
        }
        tap("Submit");
        drive->frames(2);
        EXPECT_FALSE(find("Submit")) << "Submit stays after the word";
        EXPECT_EQ(picked(), "");
        settle();
        for (const Ref<CTKPetTile>& pet : captured)
            EXPECT_FALSE(pet) << "a pet at the bottom was not captured";
        for (const Ref<CTKPetTile>& pet : escaping)
            EXPECT_FALSE(pet) << "a pet out of moves stayed";
        for (std::size_t i = 0; i < staying.size(); ++i) {
            ASSERT_TRUE(staying[i]) << "a pet with moves left went";
            EXPECT_EQ(staying[i]->myMoveTime, stayingMoves[i]);
        }
        captures += static_cast<int>(captured.size());
        escapes += static_cast<int>(escaping.size());
        const std::vector<Column> shown = columns();
        ASSERT_EQ(shown.size(), 7u);
        int pets = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Labels tell the kinds apart by length: a letter is one character, a pet is "Pet "
            // and its name.
            EXPECT_EQ(
                static_cast<std::size_t>(std::ranges::count_if(shown[i], [](const auto& t) { return t.size() == 1; })),
                expectedLetters[i])
                << "column " << i << " after " << word;
            pets += static_cast<int>(std::ranges::count_if(shown[i], [](const auto& t) { return t.size() > 1; }));
            // Every tile rests on its slot.
            for (std::size_t t = 0; t < board.currentRows[i]->myTiles.size(); ++t)
                EXPECT_EQ(board.currentRows[i]->myTiles[t]->node().anchoredPosition.y,
                          board.currentRows[i]->slotHeight(static_cast<int>(t)));
        }
        EXPECT_LE(pets, keep);
        // A column whose top tile is not a pet can take one. When every column is topped by a pet,
        // fewer than the starting number is allowed.
        const bool roomForPets =
            std::ranges::any_of(shown, [](const Column& c) { return !c.back().starts_with("Pet "); });
        if (roomForPets) {
            EXPECT_EQ(pets, keep) << "the pets were not topped up";
        }
    }
    // The loop can end before forty rounds, so these totals make sure that enough words went
    // through, and that captures and at least one of the other two outcomes were really met.
    EXPECT_GE(words, 10);
    EXPECT_GT(captures, 0);
    EXPECT_GT(escapes + refills, 0);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(PetsPlay, HomeThenPlayGivesOneFreshBoard) {
    launch();
    play();
    // Leaves two letters picked, so that the fresh board is also shown to drop the old selection.
    spell(wordOnBoard().substr(0, 2));
    tap("Pause");
    drive->wait(0.5);
    tap("Home");
    drive->wait(0.8);
    play();
    const std::vector<Column> shown = columns();
    EXPECT_EQ(shown.size(), 7u);
    int letters = 0;
    for (const Column& column : shown)
        letters += static_cast<int>(std::ranges::count_if(column, [](const auto& t) { return t.size() == 1; }));
    // Seven columns of five letters; a second board dealt over the first would show more.
    EXPECT_EQ(letters, 35);
    EXPECT_EQ(picked(), "");
    EXPECT_FALSE(find("Submit"));
    EXPECT_TRUE(CTKGameUIController::Instance()->currentSelectedTiles.empty());
}

TEST_F(PetsPlay, EscapeOnTheBoardOpensThePause) {
    launch();
    play();
    drive->key("Escape");
    drive->wait(0.5);
    EXPECT_TRUE(showing("WGSettingsPopup")) << describe();
}

} // namespace

TEST_F(PetsPlay, AWideWindowStandsTheBedBesideTheWordAndATallOneUnderIt) {
    houseAds = true;
    launch();
    // The level and the preferences below are stored before the relaunch, and the board under test
    // is the one opened after it.
    App::Player()->setLevel(30);
    App::Player()->SaveState();
    // The banner, without the popups that offer to take it away and free coins for a video.
    prefs().setInt("seen_adscontrol", 1);
    prefs().setInt("seen_freehint", 1);
    relaunch();
    play();
    const std::string word = wordOnBoard();
    ASSERT_GE(word.size(), 3u);
    spell(word);
    const auto letters = [this] {
        std::vector<Item> found;
        for (Item& item : see())
            if (item.path.ends_with("/Word/Picked/Face/Letter"))
                found.push_back(std::move(item));
        return found;
    };
    // A failed ASSERT inside this lambda leaves only the lambda; the test goes on with the next
    // step.
    const auto expectTall = [&](const std::string& at) {
        SCOPED_TRACE(at);
        ASSERT_GT(Port<AdsPort>::get().bannerHeight(), 0);
        const Rect bed = around(letterTiles());
        ASSERT_EQ(letters().size(), word.size()) << describe();
        EXPECT_LE(around(letters()).max.y, bed.min.y) << "the word stands over the bed";
        const auto submit = find("Submit");
        ASSERT_TRUE(submit && submit->button) << describe();
        EXPECT_GE(submit->rect.min.y, bed.max.y) << "Submit stands under the bed";
    };
    expectTall("at 540x960");
    // Kept as the measure for both later sizes: the wide bed must be over 1.2 times as high, and
    // the bed after resizing back must match it within 1.
    const Rect tall = around(letterTiles());

    drive->resize({1600, 900});
    drive->wait(1);
    ASSERT_GT(Port<AdsPort>::get().bannerHeight(), 0);
    const Rect wide = around(letterTiles());
    EXPECT_GT(wide.height(), tall.height() * 1.2f) << "the bed takes the window's height";
    // Rectangles are in pixels, so the height is divided by pixelsPerUnit before it is compared
    // with the smallest side for a finger.
    for (const Item& tile : letterTiles())
        EXPECT_GE(tile.rect.height() / pixelsPerUnit(), PlayArea::kFingerSide) << tile.text;
    const auto submit = find("Submit");
    ASSERT_TRUE(submit && submit->button && submit->reachable) << describe();
    std::vector<Item> controls = letters();
    controls.push_back(*submit);
    for (const Item& control : controls) {
        EXPECT_GE(control.rect.min.x, wide.max.x) << control.path << " stands right of the bed";
        EXPECT_GT(control.rect.min.y, wide.min.y) << control.path << " within the bed's height";
        EXPECT_LT(control.rect.max.y, wide.max.y) << control.path << " within the bed's height";
    }
    EXPECT_LT(around(letters()).max.y, submit->rect.min.y) << "the word over Submit";

    drive->resize({540, 960});
    drive->wait(1);
    expectTall("back at 540x960");
    EXPECT_NEAR(around(letterTiles()).height(), tall.height(), 1);
    // Submit still takes the word.
    tap("Submit");
    settle();
    EXPECT_EQ(picked(), "");
}

namespace {

/// The pets in Spanish: ñ is a tile of its own, drawn as often as Spanish text has it, and spells its words.
class SpanishPetsPlay : public PetsPlay {
protected:
    SpanishPetsPlay() { options.locale = "es-MX"; }

    /// Taps a tile that shows each letter in turn, as a player reads them.
    void spellShown(const std::vector<std::string>& letters) {
        std::vector<Item> tiles = letterTiles();
        for (const std::string& letter : letters) {
            // Compares the whole label, not its first char, because ñ takes two bytes in UTF-8.
            const auto at = std::ranges::find(tiles, letter, &Item::text);
            ASSERT_NE(at, tiles.end()) << "no tile shows " << letter << "\n" << describe();
            tapItem(*at);
            tiles.erase(at);
        }
    }
};

TEST_F(SpanishPetsPlay, TheTilesDrawEnyeAndAWordWithItIsTakenAndCounted) {
    launch();
    play();
    // Ñ is a consonant of about a third of a percent of Spanish text, one in some 180 consonants.
    LetterGetter getter;
    int enyes = 0;
    // At one in 180, 20000 draws give about 111, well inside the bounds of 50 and 200.
    for (int i = 0; i < 20000; ++i)
        enyes += getter.getConsonant() == kSmallEnye ? 1 : 0;
    EXPECT_GT(enyes, 50);
    EXPECT_LT(enyes, 200);

    // Each of the four letters comes from a different column of four, so no column empties and no
    // refill can bring in a new ñ. That is what lets the count of ñ tiles be exactly 0 after the
    // word.
    CTKGameUIController& board = *CTKGameUIController::Instance();
    // The columns as the tiles hold them, ñ as one byte.
    board.Init(CTKLevelData({std::string("x") + kSmallEnye + "zq", "qixz", "nxzq", "xzqo", "zqxw"}, 1));
    settle();
    EXPECT_EQ(std::ranges::count(letterTiles(), std::string("ñ"), &Item::text), 1) << describe();
    spellShown({"n", "i", "ñ", "o"});
    EXPECT_EQ(picked(), "niño");
    ASSERT_TRUE(find("Submit")) << "NIÑO is a word of the Spanish lists\n" << describe();
    const int before = board.wordsSubmitted;
    tap("Submit");
    settle();
    EXPECT_EQ(board.wordsSubmitted, before + 1);
    EXPECT_EQ(std::ranges::count(letterTiles(), std::string("ñ"), &Item::text), 0) << "the word took its tiles";
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

} // namespace
