/*
 * Adds the word-search game to the registry as one entry of settings and callbacks, with the bot,
 * the layout levels and the input readers alongside. Its scene and popups are registered inside
 * the install callback, so listing the game does not build them. The free-hint callback works on
 * the live controller and its active board, and answers false when there is nothing to hint. The
 * level-file reader runs on its own local objects and leaves that controller alone.
 */
#include "games/wordsearch/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "games/wordsearch/WordSearchBot.h"
#include "games/wordsearch/board/Board.h"
#include "games/wordsearch/levels/SKRDataParser.h"
#include "games/wordsearch/play/SavedBoard.h"
#include "games/wordsearch/play/WordSearchBehavior.h"
#include "games/wordsearch/play/WordSearchController.h"
#include "games/wordsearch/views/Screens.h"

namespace {

/// Reads a level file as the level source does, and lays out each of its levels as a board, as play would.
void readChapterFile(std::string_view text) {
    ChapteredLevels levels(WordSearch::kGeneratedChapters, "SKRDataParser");
    levels.addChapter(text, "level file");
    // A small list in memory stands in for the category files; each list's key is the length of
    // its words, so "3" holds CAT.
    const WordSearch::Categories categories = {
        {"Animals", {{"3", {"CAT", "DOG", "EMU"}}, {"4", {"LION", "BEAR"}}, {"5", {"TIGER", "ZEBRA"}}}}};
    // The fixed seed gives the same text the same draws on every run.
    engine::Random random(1);
    // front() relies on addChapter having left at least one chapter; entries that yield no level
    // are skipped below.
    for (const ChapteredLevels::Entry& entry : levels.chapters().front()) {
        const auto level = WordSearch::readPredefinedLevel(entry, categories, random);
        if (!level)
            continue;
        const WordSearch::LevelInfo info(*level);
        WordSearch::BoardConfig config;
        config.rowSize = config.columnSize = info.GridSize();
        config.words = info.words;
        // The callback answers true to its first three calls and false from the fourth.
        int candidates = 0;
        WordSearch::generateBoard(config, random, [&candidates] { return ++candidates < 4; });
    }
}

} // namespace

void registerWordSearchGame() {
    registerGame(
        {.id = WordGames::GameNames::Seekrush,
         .makeBehavior = [] { return std::make_unique<WordSearchBehavior>(); },
         .install =
             [] {
                 WordSearch::registerWordSearchPopups();
                 engine::registerScene(0, "WordSearch", WordSearch::buildWordSearchScene);
             },
         .palette = {0x14532D, 0x2F8A57, 0xDDEB9B, 0xFFFDF3, 0xC9C79F, 0x173B2A, 0xFFD23F, false, 4},
         .windowsFollowScreens = true,
         .requestsLevelData = true,
         .economyKnobsKey = "word_search",
         .giveFreeHint =
             [] {
                 using WordSearch::WordSearchController;
                 WordSearchController* play = WordSearchController::Instance();
                 if (!play || play->ActiveBoardState != WordSearchController::BoardState::BoardActive ||
                     !play->ActiveBoard)
                     return false;
                 // Asked only while a word has a letter left to show, since the board complains otherwise.
                 const auto room = [play](const std::string& word) {
                     // A word with no hint entry has room as long as it is placed, not found and
                     // longer than zero. For a four-letter word, an entry of 2 still leaves room
                     // (3 < 4), while an entry of 3 does not (4 < 4).
                     const WordSearch::WordPlacement* placement = play->ActiveBoard->GetWordPlacement(word);
                     const auto hinted = play->HintedWords.find(word);
                     return placement && !play->IsWordFound(word) &&
                            (hinted == play->HintedWords.end() || hinted->second + 1 < placement->length());
                 };
                 const std::vector<std::string>& words = play->ActiveBoard->usedWords;
                 // In sequential mode only the word at ActiveSeqIndex counts, and the size test
                 // comes first because the index may have run past the last word. Otherwise one
                 // placed word with room is enough.
                 const bool any =
                     play->IsSequentialMode()
                         ? play->ActiveSeqIndex < static_cast<int>(words.size()) &&
                               room(words[static_cast<std::size_t>(play->ActiveSeqIndex)])
                         : std::ranges::any_of(play->ActiveBoard->wordPlacements,
                                               [&room](const WordSearch::WordPlacement& p) { return room(p.word); });
                 // The && keeps GiveHint from being called at all when no word has room.
                 return any && play->GiveHint(0, {}, true);
             },
         .makeBot = [](GameBot::DriverSource driver) { return std::make_unique<WordSearchBot>(std::move(driver)); },
         .longPlay = {{.shortLevels = 6, .fullLevels = 200}, {.locale = "es-MX", .shortLevels = 6, .fullLevels = 200}},
         // Ten by ten with the longest category name, and with the most words; in Spanish the longest name of all
         // (nine by nine) and ten by ten with the most words.
         .layoutLevels = {{"en", {106, 113}}, {"es", {101, 120}}},
         .inputReaders = {{"saved word-search board", [](std::string_view text) { WordSearch::readSavedPlay(text); }},
                          {"word-search level file", readChapterFile}}});
}
