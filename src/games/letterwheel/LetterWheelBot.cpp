#include "games/letterwheel/LetterWheelBot.h"

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/Prefs.h"
#include "core/text/Localization.h"
#include "games/common/PuzzleLanguage.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/wheel/Pan.h"

void LetterWheelBot::reachBoard() {
    for (int step = 0; step < kMostSteps; ++step) {
        const std::vector<Item> items = see();
        if (boardIsOpen(items)) {
            // A new wheel takes no letters for a second, and some offers come a little after that.
            if (settledBoard.get() == WordRegion::instance())
                return;
            settledBoard = WordRegion::instance();
            drive().wait(1.1);
            continue;
        }
        if (const std::optional<Item> way = wayOn(items, step))
            drive().tap(way->rect.center());
        else if (step % kStepsBetweenEscapes == kStepsBetweenEscapes - 1)
            drive().key("Escape");
        drive().frames(kFramesPerStep);
    }
    fail("cannot reach the board");
}

bool LetterWheelBot::swipe(const std::string& word) {
    std::vector<Item> tiles = see();
    std::erase_if(tiles, [](const Item& item) { return !isTile(item); });
    std::vector<engine::Vec2> points;
    for (std::string_view rest = word; !rest.empty();) {
        const auto tile = std::ranges::find_if(tiles, [&](const Item& item) { return rest.starts_with(item.text); });
        if (tile == tiles.end())
            return false;
        points.push_back(tile->rect.center());
        rest.remove_prefix(tile->text.size());
        tiles.erase(tile);
    }
    drive().swipe(points);
    return true;
}

std::string LetterWheelBot::findWord() {
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        reachBoard();
        const engine::Ref<WordRegion> board = WordRegion::instance();
        for (const std::string& word : missingWords()) {
            const std::size_t found = board->GetCompletedWords().size();
            if (!swipe(word) || !board)
                break;
            if (board->GetCompletedWords().size() > found)
                return word;
        }
        drive().frames(kFramesPerStep);
    }
    fail("the board takes none of its answers");
}

void LetterWheelBot::solveLevel() {
    do
        findWord();
    while (!MainController::instance()->IsLevelComplete());
}

bool LetterWheelBot::tapHint() {
    for (const Item& item : see())
        if (item.button && item.reachable && item.has("WGHintButton")) {
            drive().tap(item.rect.center());
            return true;
        }
    return false;
}

void LetterWheelBot::playStep(engine::Random& random) {
    reachBoard();
    if (random.below(3) == 0)
        tapHint();
    else
        findWord();
}

GameBot::Ledger LetterWheelBot::ledger() {
    const LevelDefinition& at = QRDataParser::Instance()->CurrentLevel();
    const int hints = Prefs::GetNumHint(at.World, at.Chapter, at.ChapterLevel, puzzles::language());
    const engine::Decimal before = App::Player()->credits() + GameEcon::HintCost() * hints;
    int starred = 0;
    for (const LineWord* line : WordRegion::instance()->lines)
        starred += line->isStarred && line->isShown;
    // Past the last level the player's level stays where it is while free levels are drawn one after another, and
    // hints are counted by the place of the level drawn, which earlier plays of it counted too. Each draw is a board of
    // its own, even of a level drawn before.
    const int board = QRDataParser::Instance()->FreePlayMode() ? Prefs::freePlayDraws() : 0;
    return {App::Player()->level(), before.toInt64(), starred, GameEcon::wordCoinBonus->toInt64(), board};
}

bool LetterWheelBot::lookUpMeaning() {
    const std::string failed = Localization::Localize("definition_error_upper", "ERROR");
    for (int lookUp = 0; lookUp < kMostLookUps; ++lookUp) {
        reachBoard();
        if (missingWords().size() < 2)
            return false;
        const std::string word = findWord();
        // The row fills in letter by letter before it takes a tap.
        drive().wait(1.5);
        // A row's cells come one after another, each reading its letter once the word is found. A crossword board
        // takes its cells out of their rows, and shows no meanings.
        std::vector<Item> cells = see();
        std::erase_if(cells, [](const Item& item) {
            return !item.button || !item.reachable || !item.has("Cell") || !item.has("LineWord");
        });
        std::optional<Item> first;
        for (std::size_t start = 0; !first && start + word.size() <= cells.size(); ++start) {
            std::string spelt;
            for (std::size_t i = start; i < cells.size() && spelt.size() < word.size(); ++i)
                spelt += cells[i].text;
            if (spelt == word)
                first = cells[start];
        }
        if (!first)
            return false;
        drive().tap(first->rect.center());
        if (!drive().waitUntil([this] { return showing("DisplayWordDefinition"); }, 3))
            return false;
        // The meaning comes from the word server while the popup waits.
        drive().wait(1);
        const std::vector<Item> shown = see();
        const bool meaning = std::ranges::none_of(
            shown, [&](const Item& item) { return item.has("DisplayWordDefinition") && item.text == failed; });
        if (const std::optional<Item> way = popupWayOut())
            drive().tap(way->rect.center());
        drive().waitUntil([this] { return !showing("DisplayWordDefinition"); }, 3);
        if (meaning)
            return true;
    }
    return false;
}

bool LetterWheelBot::isPuzzle(const engine::Node& node) const {
    const WordRegion* region = WordRegion::instance();
    const engine::Node* board = region && region->node().parent() ? region->node().parent() : nullptr;
    const Pan* wheel = Pan::instance();
    return (board && &node == board) || (wheel && &node == &wheel->node());
}

std::vector<std::string> LetterWheelBot::missingWords() {
    std::vector<std::string> words;
    for (const LineWord* line : WordRegion::instance()->lines)
        if (!line->isShown)
            words.push_back(line->answer);
    return words;
}

bool LetterWheelBot::isTile(const Item& item) {
    return item.reachable && item.has("LetterTile") && item.has("Pan");
}

bool LetterWheelBot::boardIsOpen(const std::vector<Item>& items) {
    const MainController* controller = MainController::instance();
    return controller && !controller->IsLevelComplete() && std::ranges::any_of(items, isTile);
}

/// The store's doors and its packs, which a player who only plays leaves alone. Its close button stays.
static bool buys(const LetterWheelBot::Item& item) {
    return (item.has("WGConnectionlessPopupButton") && item.path.find("CoinCounter") != std::string::npos) ||
           (item.has("WGStore") && !item.path.ends_with("/Close"));
}

std::optional<LetterWheelBot::Item> LetterWheelBot::wayOn(std::vector<Item> buttons, int step) {
    std::erase_if(buttons, [](const Item& item) { return !item.button || !item.reachable || buys(item); });
    const auto first = [&](auto wanted) -> std::optional<Item> {
        const auto found = std::ranges::find_if(buttons, wanted);
        return found == buttons.end() ? std::nullopt : std::optional(*found);
    };
    if (buttons.empty())
        return std::nullopt;
    if (step > kPatientSteps)
        return buttons[dice.below(static_cast<int>(buttons.size()))];
    if (auto close = adCardClose(buttons))
        return close;
    for (const char* name : {"/Continue", "/Close", "/Play", "/Back"})
        if (auto button = first([&](const Item& item) { return item.path.ends_with(name); }))
            return button;
    if (auto button = first([](const Item& item) {
            return item.has("WGWindow") && !item.has("QuillrushFTUXDemoWindow") && !item.has("PebbletFTUXDemoWindow");
        }))
        return button;
    if (auto button = first([](const Item& item) { return item.has("HintPickerController"); }))
        return button;
    // A free picker hint cannot be closed: it wants an empty box.
    if (showing("HintPickerController"))
        return first([](const Item& item) { return item.has("WordRegion") && item.text.empty(); });
    return std::nullopt;
}
