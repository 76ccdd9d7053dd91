/*
 * Declares what the letter-wheel games answer to the shell, as overrides of ShellBehavior in up to
 * three layers. LetterWheelBehavior holds the common answers, ServerChaptersBehavior changes them
 * for two games, and each game's class overrides just where it differs. A change in a shared class
 * therefore reaches every game below it that has no override of its own.
 */
#pragma once

#include "shell/ShellBehavior.h"

/// The answers that the seven letter-wheel games share.
class LetterWheelBehavior : public ShellBehavior {
public:
    SceneType getSceneType() override;
    bool AdsAllowedByScene() override;
    void OnClickHome() override;
    void WildWeekedOnContinue() override { PlayGame(); }
    WordRegion* getRegion() override;

    // ServerChaptersBehavior answers 0 instead, so code that uses the offset must ask for it and
    // not assume one.
    int GetChapterIndexOffset() override { return 1; }
    std::string GetLevelForTracking() override;
    std::string GetLevelNameForTracking() override;
    void SaveAllLevelsForCurrentGame(const engine::Json& response) override;
    bool DailyChallengeSupported() override { return true; }

    // These are the defaults for the shared games; Quillrush turns the mega hint off and Pebblet
    // the demo popup.
    bool SupportsHintTutorials() override { return true; }
    bool SupportsPickerHint() override { return true; }
    bool SupportsMegaHint() override { return true; }
    bool DemoPopupEnabled() override { return true; }
    void OnHintDemoChanged(bool showing) override;
    void OnClick_UseHint() override;
    void OnClick_UseMegaHint() override;
    void OnClick_UsePickerHint() override;
    int GetHintsUsed() override;

    std::string GetTitleFormat() override { return "•{0}•"; }
    // The place in braces is for the caller to fill in.
    std::string GetUrlSharePrefix() override { return "https://{0}"; }
    std::vector<HelpPage> HowToPlayPages() override;

    void AppendGameLevelInfo(std::string& builder) override;
    std::string GetExtraReqWordsInfo() override;
    void Hack_CompleteLevelBehavior() override;
};

/// What the two games that take chapters from the word server have in common.
class ServerChaptersBehavior : public LetterWheelBehavior {
public:
    int GetChapterIndexOffset() override { return 0; }
    void SaveLevelsFromChaptersCurrentGame(const engine::Json& chapters, const std::string& language) override;
    bool IsPickerHintActivated() override;
    std::string StoreBonusAmountText(engine::Decimal bonusFraction) override;
    // Switches free play in the level source, which MainController reads when a level starts.
    void SetInfinityMode(bool setTo) override;
};

// Takes chapters from the server, offers no mega hint and reloads a level by playing it again. It
// is also the one class here that can complete a whole chapter at once.
class QuillrushBehavior : public ServerChaptersBehavior {
public:
    std::string GetUrlSharePrefix() override { return "https://{0}/word/invite?"; }
    bool SupportsMegaHint() override { return false; }
    void ReloadGameplayLevel() override { PlayGame(); }
    void Hack_CompleteChapterBehavior() override;
};

/// The game with the crossword board.
class PebbletBehavior : public ServerChaptersBehavior {
public:
    bool AdsAllowedByScene() override;
    // The shared search passes over crossword boards, so there is no region to give; a caller must
    // be ready for null.
    WordRegion* getRegion() override { return nullptr; }
    // Goes past LetterWheelBehavior to the shell's own handling, so the response is not given to
    // QRDataParser::SaveWorldData from here.
    void SaveAllLevelsForCurrentGame(const engine::Json& response) override {
        ShellBehavior::SaveAllLevelsForCurrentGame(response);
    }
    bool DemoPopupEnabled() override { return false; }
    // Returns to the shell's title, without the bullets that the shared class puts around it.
    std::string GetTitleFormat() override { return ShellBehavior::GetTitleFormat(); }
    std::string GetLocalizedEmailPopupText() override;
    std::string InfinityText() override;
    int GetWordPanRadius(int numTile) override;
    float LineWordCellGap() override { return 0.04f; }
};

// Differs from the shared answers in the store alone, where one coin pack is taken out of the
// list.
class KindletBehavior : public LetterWheelBehavior {
public:
    std::vector<PurchaseModel>& FilterStoreCreditPacksPerGame(std::vector<PurchaseModel>& unfiltered) override;
};

// Gives the shell's answer about extra required words in place of the board's.
class KeelwiseBehavior : public LetterWheelBehavior {
public:
    std::string GetExtraReqWordsInfo() override { return ShellBehavior::GetExtraReqWordsInfo(); }
};

// This game and the next two take the shared answers unchanged; each still has a type of its own.
class GlimmerboxBehavior : public LetterWheelBehavior {};
class SaverlyBehavior : public LetterWheelBehavior {};
class ZestrelBehavior : public LetterWheelBehavior {};
