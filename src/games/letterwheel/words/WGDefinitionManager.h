#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/Json.h"

namespace engine {
class Label;
}

/// Shows a word's definition: from the level source's cache, or else from the word server, one request at a time.
class WGDefinitionManager : public MonoSingletonSelfGenerating<WGDefinitionManager> {
public:
    void displayDefinition(const std::string& word);
    void GotDefintion(const engine::Json& def);
    void StoreNewDef(const engine::Json& callbackData);
    /// With englishOnly, the server has meanings in English alone, and the player is told so.
    void OnRequestFailure(bool englishOnly = false);
    /// A reply that still comes only fills the cache.
    void StopWaitingForRequest();

private:
    void RequestWord(const std::string& word);

    std::string currentlyRequestedWord;
    bool currentlyRequesting = false;
};

/// The popup with a word, its class and its meaning.
class DisplayWordDefinition : public engine::Component {
public:
    void build();

    void OpenButLoad(const std::string& word);
    void Init(const engine::Json& defToDisplay);
    void OnFailure(bool englishOnly = false);

protected:
    void onDisable() override;

private:
    void show(std::string wordType, std::string definition);

    engine::Ref<engine::Label> wordText, wordTypeText, definitionText;
};

/// A panel that fades away by itself a while after it is activated.
class DefinitionDisplay : public engine::Component {
public:
    float waitTime = 2;
    float fadeTime = 0.5f;

protected:
    void onEnable() override { start(waitAndFade()); }

private:
    engine::Routine waitAndFade();
};
