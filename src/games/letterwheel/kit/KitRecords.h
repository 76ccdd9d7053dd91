#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Static.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/values/Json.h"

// Constants and records that came with the dialog kit and with the first game's art.

struct GameState {
    static inline engine::Static<int> unlockedWorld, unlockedSubWorld, unlockedLevel;
};

struct GameVersion {
    static constexpr const char *ANDROID = "1.0.0", *IOS = "1.0", *WP = "1.0.0.0";
};

struct Const {
    static constexpr float COL_GAP_COEF = 0.4f;
    static constexpr int NUM_SUBWORLD = 5;
};

struct CommonConst {
    /// By level.
    static inline engine::Static<std::vector<int>> targetScores;
};

/// The pictures of the player and of their friends.
struct CGameState {
    static inline engine::Static<engine::Sprite> userAvatar;
    static inline engine::Static<std::vector<engine::Sprite>> friendAvatars;
};

class SellReadMe : public engine::Component {};

/// How the first game's buttons were lettered.
struct QRDColorTheme {
    struct ButtonText {
        std::string ShadowX, ShadowY, OutlineX, OutlineY, ButtonFont;
    };
    struct Buttons {
        ButtonText buttonTxt;
    };
    Buttons buttons;

    /// Null, with an error logged, when none is set.
    static const QRDColorTheme* currentColorTheme();
    static void SetTheme(QRDColorTheme theme);
    static void FlushStatics();
};

struct QRDSounds {
    engine::AudioClip bgm_menu, bgm_gameplay, level_clear, chapter_clear, word_success, word_starred_success,
        word_extra, word_extra_exists, word_exists, word_incorrect, shuffle, hint, coins_gained;
    std::vector<engine::AudioClip> letter_select;
};

namespace Tindrel {

struct Reward {
    std::string type;
    int number = 0;
    bool received = false;
};

struct Achievement {
    std::string id, description, icon, type;
    bool isUnlocked = false;
    int totalStep = 0, currentStep = 0;
    Reward reward;
};

} // namespace Tindrel

/// Goals that are reached in steps. Each one is saved under its id.
class Achievements {
public:
    /// Called as a goal is reached.
    std::function<void(const Tindrel::Achievement&)> onReward;

    /// Takes a list of goals; what was saved of one replaces its entry.
    void Load(const engine::Json& list);
    const std::vector<Tindrel::Achievement>& all() const { return achievements; }
    void AddSteps(const std::string& id, int steps);

private:
    std::vector<Tindrel::Achievement> achievements;
};
