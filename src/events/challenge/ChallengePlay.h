#pragma once

#include "events/challenge/ChallengeRecords.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/play/MainController.h"

#include <nlohmann/json.hpp>

namespace look {
class ProgressBar;
}

/// Plays one stage of the daily challenge on the game scene: the stage's level on the wheel, and a count of words of
/// a least length to find rather than every answer.
class ChallengeController : public MainController {
public:
    void UpdateProgressBar();
    void ShowProgress(const challenge::Tier& tier, int found);
    void OnComplete() override;
    /// From the stage's completion popup: the next stage, or after the last the lobby.
    void OnLevelClearClosed() override;
    void ShowMessage(const std::string& message);

protected:
    void OnStartLogic() override;

private:
    engine::Ref<look::ProgressBar> progressBar;
    engine::Ref<engine::Label> progressText;
};

/// The board of a stage: it starts empty and shows a row for each word found. What it shows is saved with the stage it
/// belongs to, so that the stage resumes after a restart and no other stage reads it.
class ChallengeBoard : public WordRegion {
public:
    static constexpr const char* kSaveKey = "challenge_lvl_prog";
    static constexpr float kRevealDelay = 0.1f;

    void Load(const GameLevel& level) override;
    void CheckAnswer(const std::string& checkWord) override;
    void CheckAnswerBetter(const std::string& checkWord, bool fromHint);
    void HintClick(bool free, LineWord* line = nullptr, Cell* cell = nullptr) override;
    void HintReward() override;
    /// The rows that are not shown are not the player's to reveal this way.
    void MegalHint(LineWord*, Cell*) override {}
    void Hack_GrantWord() override;
    void Hack_CompleteLevel() override;
    bool Complete() const { return complete; }

protected:
    void ScaleToFit() override;

private:
    void GrantHint(LineWord& line);
    engine::Routine revealHint(engine::Ref<LineWord> line);
    void SaveBoard();
    void ClearBoard();
    void LayOut();
    LineWord* rowOf(const std::string& word) const;
    LineWord* firstUnrevealed() const;

    engine::Json saved = engine::Json::object();
    int wordLength = 0, reqWords = 0;
    /// Words taken in this load, so that one is never counted twice while its row is still being revealed.
    std::vector<std::string> counted;
    /// Whether a stage was loaded: the board exists in every game scene, and is looked up once a stage is chosen.
    bool started = false, complete = false, grantingHint = false;
};

void installChallengePlay();
