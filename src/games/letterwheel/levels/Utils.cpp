/*
 * Passes questions about levels and chapters on to QRDataParser, and chapters from the server on
 * to the current game's behavior. The level source must exist before it is asked.
 */
#include "games/letterwheel/levels/Utils.h"

#include "core/app/App.h"
#include "core/ports/GameBehavior.h"
#include "games/letterwheel/levels/QRDataParser.h"

namespace Tindrel {

int Utils::GetNumLevels(int, int chapter) {
    return QRDataParser::Instance()->GetNumLevelsInChapter(chapter);
}

int Utils::GetNumChapters(int world, bool) {
    return QRDataParser::Instance()->GetNumOfChapters(world);
}

GameLevel Utils::GetGameLevelForPlayerLevel() {
    return QRDataParser::Instance()->GetGameLevelForPlayerLevel();
}

void Utils::SaveLevelsFromChaptersCurrentGame(const engine::Json& chapters, const std::string& language) {
    App::getBehavior()->SaveLevelsFromChaptersCurrentGame(chapters, ConvertLangugaeServerToClient(language));
}

// The empty language goes to the behavior as it is, without conversion.
void Utils::SaveAllLevelsForCurrentGame(const engine::Json& response) {
    App::getBehavior()->SaveLevelsFromChaptersCurrentGame(response, {});
}

std::string Utils::ConvertLangugaeServerToClient(const std::string& language) {
    // "es_la" becomes "es" and "en_us" becomes "en"; another code, or an empty one, passes
    // unchanged.
    return language == "es_la" ? "es" : language == "en_us" ? "en" : language;
}

} // namespace Tindrel
