#include "games/common/PuzzleLanguage.h"

#include "core/text/Localization.h"

#include <optional>

namespace puzzles {
namespace {

/// The language of the scene in play, when one follows the player's.
std::optional<std::string> scenes;

} // namespace

std::string playerLanguage() {
    const Localization* localization = Localization::isActive() ? Localization::instance() : nullptr;
    return localization && localization->currentLanguage() == "es" ? "es" : "en";
}

std::string language() {
    return scenes.value_or(playerLanguage());
}

void follow() {
    scenes = playerLanguage();
}

std::string folder(const std::string& language) {
    return language == "en" ? std::string{} : language + "/";
}

std::string key(const std::string& key, const std::string& language) {
    return language == "en" ? key : key + "_" + language;
}

} // namespace puzzles
