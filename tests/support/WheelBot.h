#pragma once

#include "engine/base/Random.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/play/MainController.h"
#include "support/GameRun.h"

/// Plays a letter-wheel game from whatever state it is in. It acts through the pointer alone and finds things by
/// looking; only the answers are read from the board. When it cannot go on it throws, and says what is on screen.
class WheelBot {
public:
    using Item = GameRun::Item;

    explicit WheelBot(GameRun& run) : run(run) {}

    /// Gets past the lobby, popups and fades, until the wheel takes letters.
    void reachBoard() {
        for (int step = 0; step < kMostSteps; ++step) {
            const std::vector<Item> items = run.see();
            if (boardIsOpen(items)) {
                // A new wheel takes no letters for a second, and some offers come a little after that.
                if (settledBoard.get() == WordRegion::instance())
                    return;
                settledBoard = WordRegion::instance();
                run.drive->wait(1.1);
                continue;
            }
            if (const std::optional<Item> way = wayOn(items, step))
                run.drive->tap(way->rect.center());
            else if (step % kStepsBetweenEscapes == kStepsBetweenEscapes - 1)
                run.drive->key("Escape");
            run.drive->frames(kFramesPerStep);
        }
        fail("cannot reach the board");
    }

    /// Traces a word on the wheel. False when its tiles are not all there to be reached.
    bool swipe(const std::string& word) {
        std::vector<Item> tiles = run.see();
        std::erase_if(tiles, [](const Item& item) { return !isTile(item); });
        std::vector<engine::Vec2> points;
        for (std::string_view rest = word; !rest.empty();) {
            const auto tile =
                std::ranges::find_if(tiles, [&](const Item& item) { return rest.starts_with(item.text); });
            if (tile == tiles.end())
                return false;
            points.push_back(tile->rect.center());
            rest.remove_prefix(tile->text.size());
            tiles.erase(tile);
        }
        run.drive->swipe(points);
        return true;
    }

    /// Finds one more answer, and returns it.
    std::string findWord() {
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
            run.drive->frames(kFramesPerStep);
        }
        fail("the board takes none of its answers");
    }

    /// Stops as the last word is found, before the popup that follows.
    void solveLevel() {
        do
            findWord();
        while (!MainController::instance()->IsLevelComplete());
    }

    /// Ends on the next level's open board.
    void playLevels(int count) {
        for (int i = 0; i < count; ++i)
            solveLevel();
        reachBoard();
    }

    static std::vector<std::string> missingWords() {
        std::vector<std::string> words;
        for (const LineWord* line : WordRegion::instance()->lines)
            if (!line->isShown)
                words.push_back(line->answer);
        return words;
    }

private:
    static constexpr int kFramesPerStep = 15;
    static constexpr int kMostSteps = 400;
    static constexpr int kMostAttempts = 20;
    static constexpr int kStepsBetweenEscapes = 40;
    /// After so many steps in vain, any button is worth a try.
    static constexpr int kPatientSteps = 60;

    /// The store's doors and its packs, which a player who only plays leaves alone. Its close button stays.
    static bool buys(const Item& item) {
        return (item.has("WGConnectionlessPopupButton") && engine::contains(item.path, "CoinCounter")) ||
               (item.has("WGStore") && !item.path.ends_with("/Close"));
    }

    static bool isTile(const Item& item) { return item.reachable && item.has("LetterTile") && item.has("Pan"); }

    static bool boardIsOpen(const std::vector<Item>& items) {
        const MainController* controller = MainController::instance();
        return controller && !controller->IsLevelComplete() && std::ranges::any_of(items, isTile);
    }

    /// The button most likely to lead to the board without skipping or buying anything.
    std::optional<Item> wayOn(std::vector<Item> buttons, int step) {
        std::erase_if(buttons, [](const Item& item) { return !item.button || !item.reachable || buys(item); });
        const auto first = [&](auto wanted) -> std::optional<Item> {
            const auto found = std::ranges::find_if(buttons, wanted);
            return found == buttons.end() ? std::nullopt : std::optional(*found);
        };
        if (buttons.empty())
            return std::nullopt;
        if (step > kPatientSteps)
            return buttons[dice.below(static_cast<int>(buttons.size()))];
        for (const char* name : {"/Continue", "/Close", "/Play", "/Back"})
            if (auto button = first([&](const Item& item) { return item.path.ends_with(name); }))
                return button;
        if (auto button = first([](const Item& item) {
                return item.has("WGWindow") && !item.has("QuillrushFTUXDemoWindow") &&
                       !item.has("PebbletFTUXDemoWindow");
            }))
            return button;
        if (auto button = first([](const Item& item) { return item.has("HintPickerController"); }))
            return button;
        // A free picker hint cannot be closed: it wants an empty box.
        if (run.showing("HintPickerController"))
            return first([](const Item& item) { return item.has("WordRegion") && item.text.empty(); });
        return std::nullopt;
    }

    [[noreturn]] void fail(std::string_view problem) const {
        throw std::runtime_error(fmt::format("{}; on screen:\n{}", problem, run.describe()));
    }

    GameRun& run;
    engine::Ref<WordRegion> settledBoard;
    engine::Random dice{1};
};
