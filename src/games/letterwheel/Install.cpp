/*
 * Registers the letter-wheel games with the shared game registry and holds the setup they have in
 * common. registerLetterWheelGames calls list once for each game, and list only records factories,
 * settings and input readers. The recorded install callback later runs install, which connects the
 * ports, hooks, popups and scenes for the game's mode. The installed callbacks look up the
 * controllers, the board and the level source when they are called, so they cope with these not
 * existing yet. The input readers take raw text through the same parsing functions as chapter
 * files and saved levels.
 */
#include "games/letterwheel/Install.h"

#include "core/ports/GameRegistry.h"
#include "core/ports/LevelPositionPort.h"
#include "core/ports/Port.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "games/common/WGExtraWordsPopup.h"
#include "games/letterwheel/LetterWheelBot.h"
#include "games/letterwheel/ShellFeatures.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/clear/ClearPopups.h"
#include "games/letterwheel/levels/GameLevel.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/levels/SavedLevel.h"
#include "games/letterwheel/play/Behaviors.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/scenes/Scenes.h"
#include "games/letterwheel/words/WGDefinitionManager.h"
#include "services/ports/ServiceHooks.h"
#include "ui/dialogs/Dialog.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"

#include <nlohmann/json.hpp>

using WordGames::GameNames;

namespace {

// Answers each query from the level source as it stands at that moment and keeps no copy, so a
// change of level shows in the next call.
class LevelSourcePosition : public LevelPositionPort {
public:
    int chapter() override { return position().Chapter; }
    int chapterLevel() override { return position().ChapterLevel; }
    // With no level source the answer is false, as for ordinary play.
    bool freePlay() override { return QRDataParser::Instance() && QRDataParser::Instance()->FreePlayMode(); }

private:
    static LevelDefinition position() {
        const QRDataParser* source = QRDataParser::Instance();
        // Without a source, a default LevelDefinition stands in, so chapter() and chapterLevel()
        // still have fields to read.
        return source ? source->CurrentLevel() : LevelDefinition{};
    }
};

void registerPopups() {
    registerPopup<WGLevelClearPopup>();
    registerPopup<WGChapterClearPopup>();
    registerPopup<DisplayWordDefinition>();
    registerPopup<WGExtraWordsInfoPopup>();
    // This popup needs its own builder because onCollected must be connected to the main
    // controller; it is set before build() runs, so the popup is built with the callback in place.
    registerPopup<WGExtraWordsPopup>([](engine::Node& root) {
        WGExtraWordsPopup& popup = root.add<WGExtraWordsPopup>();
        popup.onCollected = MainController::UpdateExtraWordProgress;
        popup.build();
    });
}

void install(GameMode mode) {
    Port<LevelPositionPort>::install(std::make_unique<LevelSourcePosition>());
    uiHooks->showGameUi = [](bool shown) {
        // The hook can be called while no controller exists, and the call then does nothing.
        if (MainController* controller = MainController::instance())
            shown ? controller->ShowUI() : controller->HideUI();
    };
    uiHooks->showDialog = [](DialogType type, DialogShow option) {
        if (DialogController* dialogs = DialogController::instance())
            dialogs->ShowDialog(type, option);
    };
    serviceHooks->serverChapter = [] { return std::optional(Prefs::currentChapter()); };
    registerPopups();
    contribute(mount::kRun, 0, [](engine::Node& run) { run.addChild("QRDataParser").add<QRDataParser>(); });
    engine::registerScene(kLobbyScene, "LaunchScene", buildLobbyScene);
    // The mode is captured by value, since the scene is built after install has returned.
    engine::registerScene(kGameScene, "Game", [mode](engine::Node& scene) { buildGameScene(scene, mode); });
    installLetterWheelShell();
}

/// The saved lists of a level in progress, under their keys as the preferences keep them, and under "level" the level
/// they are read for as its chapter file gives it.
void readSavedLevel(std::string_view text) {
    // Text that does not parse, or whose top value is not an object, ends here before anything is
    // read from it.
    const auto json = engine::parseJson(text);
    if (!json || !json->is_object())
        return;
    engine::Preferences saved;
    for (const auto& [key, value] : json->items())
        saved.setRaw(key, value);
    // The level must be parsed before the rows, because readRows interprets the saved lists
    // against it.
    const GameLevel level = parseLevel(engine::member(*json, "level"));
    if (const auto rows = savedlevel::readRows(saved, level)) {
        // Empty parts are dropped, so "CAT||DOG|" yields just CAT and DOG.
        std::vector<std::string> answers = engine::split(level.answers, '|', engine::EmptyParts::Drop);
        // A list holding only kNoRequiredWords is a marker for no required words. Without this
        // check the marker itself would be added as an answer.
        if (rows->required != std::vector<std::string>{savedlevel::kNoRequiredWords})
            answers.insert(answers.end(), rows->required.begin(), rows->required.end());
        savedlevel::rowsFit(rows->rows, answers);
    }
    // The counts are read apart from the rows, so they are still handled when readRows yields
    // nothing.
    if (const auto counts = savedlevel::readCounts(saved))
        savedlevel::writeCounts(*counts);
}

/// `largest` is the level of the most letters and words, the longest among them, in English and in Spanish.
template <class Behavior>
void list(GameNames id, GamePalette palette, std::vector<LongPlayRound> longPlay, std::pair<int, int> largest,
          GameMode mode = GameMode::Normal) {
    // Behavior is a template parameter so that each game's makeBehavior can create its own type
    // without capturing anything, while the rest of the entry is shared.
    registerGame(
        {.id = id,
         .makeBehavior = [] { return std::make_unique<Behavior>(); },
         .install = [mode] { install(mode); },
         .palette = palette,
         .giveFreeHint =
             [] {
                 // Returns false when there is no board or no unfinished word, so the caller
                 // learns that no hint was given. HintReward is reached only while a word is left
                 // to hint at.
                 WordRegion* board = WordRegion::instance();
                 if (!board || !board->GetFirstIncompleteWord())
                     return false;
                 board->HintReward();
                 return true;
             },
         .makeBot = [](GameBot::DriverSource driver) { return std::make_unique<LetterWheelBot>(std::move(driver)); },
         .longPlay = std::move(longPlay),
         .layoutLevels = {{"en", {largest.first}}, {"es", {largest.second}}},
         .inputReaders = {{"letter-wheel chapter file",
                           [](std::string_view text) {
                               // Only text that parses as JSON reaches parseChapter.
                               if (const auto json = engine::parseJson(text))
                                   parseChapter(*json);
                           }},
                          {"letter-wheel saved level", readSavedLevel}}});
}

/// The short round starts past the levels that bring new buttons and tutorials.
constexpr int kPastTheTutorials = 60;

// Makes one round per locale, all with the same full count and starting point. For example,
// {"en-US", 40} and {"es-ES", 12} with full 1000 become {"en-US", 40, 1000, 60} and {"es-ES", 12,
// 1000, 60}.
std::vector<LongPlayRound> rounds(std::initializer_list<std::pair<const char*, int>> locales, int full) {
    std::vector<LongPlayRound> made;
    for (const auto& [locale, levels] : locales)
        made.push_back({locale, levels, full, kPastTheTutorials});
    return made;
}

} // namespace

void registerLetterWheelGames() {
    list<QuillrushBehavior>(GameNames::Quillrush,
                            {0x1D1F52, 0x4B3A8C, 0xE58A7B, 0xFFF6E3, 0xD8B98C, 0x2B2250, 0xFFC145, true, 5},
                            rounds({{"en-US", 40}, {"es-ES", 12}}, 1000), {927, 922});
    // Pebblet is the one game listed with GameMode::Crossword, which install hands on to
    // buildGameScene; the others take the default, Normal.
    list<PebbletBehavior>(GameNames::Pebblet,
                          {0x075A7A, 0x1690A6, 0xB8EAD9, 0xFBFAF4, 0xB4C2BF, 0x0B3948, 0xFF9F7A, false, 3},
                          rounds({{"en-US", 24}, {"es-ES", 12}}, 1000), {920, 926}, GameMode::Crossword);
    list<KindletBehavior>(GameNames::Kindlet,
                          {0x2A1233, 0x6E2545, 0xF2853F, 0xFFF1DE, 0xD9A97E, 0x3A1526, 0xFFA94D, true, 4},
                          rounds({{"en-US", 8}}, 100), {899, 936});
    list<GlimmerboxBehavior>(GameNames::Glimmerbox,
                             {0x1B0F45, 0x4F1E8C, 0xD24BB0, 0xF8F2FF, 0xBBA4E0, 0x2A1458, 0x6FE8E0, false, 7},
                             rounds({{"en-US", 8}}, 100), {910, 920});
    list<KeelwiseBehavior>(GameNames::Keelwise,
                           {0x0A1E47, 0x255C9E, 0xFFCFA3, 0xF7FAFF, 0xA9BBD6, 0x10254D, 0xFFD166, false, 4},
                           rounds({{"en-US", 8}}, 100), {938, 922});
    list<SaverlyBehavior>(GameNames::Saverly,
                          {0x39491C, 0x6F8238, 0xF6EDC0, 0xFFFBEA, 0xCFC08F, 0x2C3514, 0xD9B8F5, false, 3},
                          rounds({{"en-US", 8}}, 100), {917, 934});
    list<ZestrelBehavior>(GameNames::Zestrel,
                          {0x2C6B1C, 0x6FA525, 0xFFB347, 0xFFFDEB, 0xDCC77F, 0x25400F, 0xFFB02E, false, 3},
                          rounds({{"en-US", 8}}, 100), {923, 931});
}
