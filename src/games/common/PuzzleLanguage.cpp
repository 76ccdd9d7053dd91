#include "games/common/PuzzleLanguage.h"

#include "core/text/Localization.h"

namespace puzzles {

std::string language() {
    const Localization* localization = Localization::isActive() ? Localization::instance() : nullptr;
    return localization && localization->currentLanguage() == "es" ? "es" : "en";
}

std::string folder(const std::string& language) {
    return language == "en" ? std::string{} : language + "/";
}

std::string key(const std::string& key, const std::string& language) {
    return language == "en" ? key : key + "_" + language;
}

} // namespace puzzles
