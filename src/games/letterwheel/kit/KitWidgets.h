#pragma once

#include "engine/draw/Sprite.h"
#include "ui/buttons/MyButton.h"

class LineDrawer;
namespace engine {
class Label;
}

// The dialog kit's small components. Each acts only in a scene that holds it.

/// A button's text, and the image that says whether it is active.
class CButton : public engine::Component {
public:
    engine::Ref<engine::Label> text;
    engine::Sprite activeSprite, inactiveSprite;

    void SetText(const std::string& value);
    void SetActive(bool isActive);
};

/// A bar whose node widens with the score, and a star for each target reached.
class CProgress : public engine::Component {
public:
    struct Star {
        engine::Ref<engine::Node> object;
        float targetPercent = 0;
    };
    std::vector<Star> stars;
    float maxWidth = 0;
    float max = 1;

    void SetCurrent(float current);
};

/// Turns its node while it is enabled.
class CRotate : public engine::Component {
public:
    /// Degrees a second.
    float speed = 0;

protected:
    void onFrame() override;
};

/// Shows a number in the label of its node.
class CTextNumber : public engine::Component {
public:
    int defaultValue = 0;

    int number() const { return shown; }
    void setNumber(int value);

protected:
    void onCreate() override { setNumber(defaultValue); }

private:
    int shown = 0;
};

/// Praise as a picture. Its node needs an image, and an animator with the trigger "show".
class Compliment : public engine::Component {
public:
    std::vector<engine::Sprite> sprites;

    void Show(int type);
    void ShowRandom();
};

class ToggleButton : public engine::Component {
public:
    bool isOn = false;

    void Toggle() { isOn = !isOn; }
};

class ButtonFacebookPage : public MyButton {
public:
    void OnButtonClick() override;
};

/// Opens a developer's page in the store.
class ButtonMoreGames : public MyButton {
public:
    std::string developerPageUrl;

    void OnButtonClick() override;
};

class ButtonReplay : public MyButton {
public:
    void OnButtonClick() override;
};

/// A toggle button that is on while the sound is.
class ButtonSoundToggle : public MyToggleButton {
protected:
    void onStart() override;
    void OnStateChange() override;
};

/// Saves the kit's version texts, and quits on Escape while nothing is open over the screen.
class FirstSceneController : public engine::Component {
protected:
    void onCreate() override;
};

/// Loads a scene when clicked, or at a key while no dialog is open (Escape: while nothing is open over the screen).
class GotoScene : public engine::Component {
public:
    int sceneIndex = 0;
    bool useScreenFader = false;
    bool useKeyCode = false;
    std::string keyCode = "Escape";

    void OnClick();

protected:
    void onStart() override;
    void onFrame() override;
};

class LoadLevelOnClick : public engine::Component {
public:
    std::string levelName;

    void OnClick();
};

/// A pointer for new players that is shown once, for a while.
class Guide : public engine::Component {
public:
    std::string guideType;
    float autoHideTime = 3;

    bool IsDone() const;
    void Show();
    void Done();
};

/// Shows the guides below its node by type.
class GuideController : public engine::Component {
public:
    void Show(const std::string& guideType);
};

/// What typing a word would need of the LineDrawer on its node. It reads no keys.
class LineKeyboardInput : public engine::Component {
public:
    static constexpr std::u32string_view invalidInputLetters = U"àáèéìíòóùúñ";

    engine::Ref<LineDrawer> lineDrawer;
    bool didValidInput = false;
    bool cancelInput = false;

    bool SelectedEnabled(int letterIndex) const;
    /// A single letter gets a short stub of line.
    void BuildPoints();
    void CancelInput(bool force) { cancelInput = cancelInput || didValidInput || force; }

protected:
    void onCreate() override;
};
