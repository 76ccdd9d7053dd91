// Feeds outside input to the code that reads it. The first byte chooses the reader:
//   0 a letter-wheel chapter file, 1 a saved word-search board, 2 rich text, 3 a reply of the game server.
// Build with the "fuzz" preset and run, for example for ten minutes:
//     build-fuzz/fuzz_inputs -max_total_time=600 fuzz/corpus

#include "engine/draw/RichText.h"
#include "engine/values/Json.h"
#include "games/letterwheel/levels/GameLevel.h"
#include "games/wordsearch/play/SavedBoard.h"
#include "services/server/ServerHandler.h"
#include "support/GameRun.h"

#include <cstdint>

namespace {

/// The whole game, started once, so that server replies meet a real player and real saved data.
GameRun& game() {
    static GameRun* run = [] {
        engine::setPrintedLogLevel(engine::LogLevel::Error);
        auto* started = new GameRun;
        started->launch("Quillrush");
        return started;
    }();
    return *run;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        if (const auto json = engine::parseJson(text))
            parseChapter(*json);
        break;
    case 1: WordSearch::readSavedPlay(text); break;
    case 2: engine::parseRichText(text, {.fontSize = 40}); break;
    default:
        GameRun& run = game();
        if (const auto json = engine::parseJson(text)) {
            if (ServerHandler* handler = ServerHandler::Instance())
                handler->OnRequestResponse("/api/users", *json);
            run.drive->frames(1);
        }
    }
    return 0;
}
