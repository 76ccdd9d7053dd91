/*
 * Shows a word's meaning in a popup, from the stored words when it is there and otherwise by a
 * server request. A miss opens the popup with running dots, and the reply either stores the
 * definition and fills the popup, or puts a failure message in it. The requested word and the
 * requesting flag tie the two classes together: closing a popup that still loads clears both, so
 * that a late reply no longer opens it.
 */
#include "games/letterwheel/words/WGDefinitionManager.h"

#include "core/text/Localization.h"
#include "engine/base/Clock.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "engine/values/Text.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "services/server/WGServerController.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindowManager.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

constexpr const char* kLookup = "lookup";
constexpr const char* kDot = " . ";
// Must equal three kDot in a row, because the animation compares the text with it to start over;
// otherwise the dots would grow without end.
constexpr const char* kAllDots = " .  .  . ";
constexpr float kDotSeconds = 0.3f;

/// Null, with the reason logged by the window manager, when the popup cannot be shown.
DisplayWordDefinition* openPopup() {
    WGWindowManager* windows = WGWindowManager::Instance();
    return windows ? windows->ShowWidgetMonolith<DisplayWordDefinition>() : nullptr;
}

} // namespace

void WGDefinitionManager::displayDefinition(const std::string& word) {
    const auto& cache = QRDataParser::Instance()->getStoredWords();
    // The cache is asked before the busy flag, so a stored word shows even while another word is
    // being fetched.
    if (const auto known = cache.find(word); known != cache.end())
        return GotDefintion(*known->second);
    if (currentlyRequesting)
        return;
    DisplayWordDefinition* popup = openPopup();
    if (!popup)
        return;
    popup->OpenButLoad(word);
    // Set before RequestWord, which fails on the spot when there is no server: OnRequestFailure
    // tells the popup only if a word is noted here.
    currentlyRequestedWord = word;
    currentlyRequesting = true;
    RequestWord(word);
}

void WGDefinitionManager::GotDefintion(const Json& def) {
    if (DisplayWordDefinition* popup = openPopup())
        popup->Init(def);
}

void WGDefinitionManager::RequestWord(const std::string& word) {
    WGServerController* server = WGServerController::Instance();
    if (!server)
        return OnRequestFailure();
    // The reply may come after this component is gone, so the callbacks hold a Ref and test it.
    server->GetWordDefinition(
        word,
        [self = Ref(this)](const Json& reply) {
            if (self)
                self->StoreNewDef(reply);
        },
        [self = Ref(this)](const Json& reply) {
            if (self)
                self->OnRequestFailure(asBool(member(reply, "english_only")).value_or(false));
        });
}

void WGDefinitionManager::StoreNewDef(const Json& callbackData) {
    currentlyRequesting = false;
    Json def = member(callbackData, "definition");
    const std::string word = toUpper(toText(member(def, kLookup)));
    if (word.empty())
        return OnRequestFailure();
    // Stored and compared in capitals, so displayDefinition needs its word in capitals to match.
    def[kLookup] = word;
    QRDataParser::Instance()->StoreWord(word, def);
    // After StopWaitingForRequest the requested word is empty and matches nothing, so the reply is
    // stored without a popup.
    if (word == currentlyRequestedWord)
        GotDefintion(def);
}

void WGDefinitionManager::OnRequestFailure(bool englishOnly) {
    currentlyRequesting = false;
    // Reads and clears the word in one step; an empty one means that nobody waits, and the popup
    // is left alone.
    if (!std::exchange(currentlyRequestedWord, {}).empty())
        WGWindowManager::Instance()->GetWindow<DisplayWordDefinition>()->OnFailure(englishOnly);
}

void WGDefinitionManager::StopWaitingForRequest() {
    currentlyRequestedWord.clear();
    currentlyRequesting = false;
}

void DisplayWordDefinition::build() {
    const look::Popup popup = look::popup(node(), {.title = look::literal(" ")});
    wordText = popup.title;
    wordTypeText = look::label(*popup.panel, look::sized(720, 70), look::literal({}), 46, look::theme().mutedInk());
    definitionText = look::body(*popup.panel, look::sized(740, 380), look::literal({}), 50);
    definitionText->alignment = anchor::kTop;
    for (Label* label : {wordText, wordTypeText, definitionText})
        label->richText = false;
}

void DisplayWordDefinition::OpenButLoad(const std::string& word) {
    wordText->text = word;
    // Comes before callEvery, since show cancels the running calls.
    show({}, {});
    callEvery(kDotSeconds, kDotSeconds,
              [this] { definitionText->text = definitionText->text == kAllDots ? "" : definitionText->text + kDot; });
}

void DisplayWordDefinition::Init(const Json& defToDisplay) {
    wordText->text = toText(member(defToDisplay, kLookup));
    show(toLower(toText(member(defToDisplay, "lexical_category"))), toText(member(defToDisplay, "definition")));
}

void DisplayWordDefinition::OnFailure(bool englishOnly) {
    if (englishOnly)
        return show({}, Localization::Localize("definitions_english_only", "Definitions are in English only"));
    show(Localization::Localize("definition_error_upper", "ERROR"),
         Localization::Localize("definition_failed", "Oops! We're having trouble finding this definition."));
}

void DisplayWordDefinition::show(std::string wordType, std::string definition) {
    // Stops the dots, which would otherwise be appended to the definition.
    cancelCalls();
    wordTypeText->text = std::move(wordType);
    definitionText->text = std::move(definition);
}

void DisplayWordDefinition::onDisable() {
    cancelCalls();
    // An empty type marks a popup that is still loading. The English-only message leaves it empty
    // too, but by then the request has ended and clearing it again changes nothing.
    if (wordTypeText->text.empty() && WGDefinitionManager::InstanceExists())
        WGDefinitionManager::Instance()->StopWaitingForRequest();
}

Routine DefinitionDisplay::waitAndFade() {
    Group& group = node().getOrAdd<Group>();
    // An earlier fade leaves the alpha near 0.
    group.alpha = 1;
    co_await seconds(waitTime);
    // The alpha falls in a straight line from 1; a fadeTime of 0 skips the loop, and with it the
    // division.
    for (float left = fadeTime; left > 0; left -= kFixedStepSeconds) {
        group.alpha = left / fadeTime;
        co_await fixedStep();
    }
    node().setActive(false);
}
