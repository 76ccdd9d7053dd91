/*
 * Implements the kit's small widgets: labels and bars, picture praise, buttons, scene changes,
 * guides, and a helper for the letter line. Most act on their own node and add an image or label
 * if it lacks one. Escape goes through an EscapeTarget, while other keys are polled each frame and
 * held back by an open dialog. Guides remember in secure preferences that they were seen.
 */
#include "games/letterwheel/kit/KitWidgets.h"

#include "core/app/App.h"
#include "core/config/ConfigController.h"
#include "core/text/Localization.h"
#include "core/util/CUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Label.h"
#include "engine/host/System.h"
#include "engine/input/Escape.h"
#include "engine/input/Input.h"
#include "engine/motion/Animator.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Preferences.h"
#include "games/letterwheel/kit/KitRecords.h"
#include "games/letterwheel/wheel/LineDrawer.h"
#include "ui/audio/WGAudioController.h"
#include "ui/dialogs/Dialog.h"

using namespace engine;

namespace {

// A scene without a dialog controller counts as having no dialog open.
bool keyOutsideDialogs(std::string_view key) {
    const DialogController* dialogs = DialogController::instance();
    return input::keyPressed(key) && !(dialogs && dialogs->IsDialogShowing());
}

// The text is part of the saved data: changing it would show finished guides again. Guides of the
// same type share one key.
std::string guideKey(const std::string& type) {
    return "is_guide_" + type + "_done";
}

} // namespace

void CButton::SetText(const std::string& value) {
    text->text = value;
}

// Swaps the picture and nothing else; it does not stop the button from taking clicks.
void CButton::SetActive(bool isActive) {
    node().getOrAdd<Image>().sprite = isActive ? activeSprite : inactiveSprite;
}

void CProgress::SetCurrent(float current) {
    // A max of zero or less gives an empty bar instead of a division by zero. With max 200, a
    // score of 150 gives 0.75, which lights the stars set at 75 percent or lower; a score over max
    // stays at a full bar.
    const float part = max > 0 ? std::clamp(current / max, 0.0f, 1.0f) : 0;
    node().sizeDelta.set(0, maxWidth * part);
    for (const Star& star : stars)
        star.object->setActive(part * 100 >= star.targetPercent);
}

void CRotate::onFrame() {
    // Scaling by the frame's time keeps the speed independent of the frame rate: 90 degrees a
    // second over 0.02 seconds turns 1.8.
    node().rotation += speed * clock::delta();
}

void CTextNumber::setNumber(int value) {
    shown = value;
    node().getOrAdd<Label>().text = std::to_string(value);
}

void Compliment::Show(int type) {
    Animator& animator = *node().get<Animator>();
    // Praise that arrives while another is playing is dropped, not queued, so the picture does not
    // change in mid-animation.
    if (animator.playing())
        return;
    // A type outside the list throws here, so callers must pass a valid index. ShowRandom needs at
    // least one sprite.
    node().get<Image>()->sprite = sprites.at(type);
    animator.setTrigger("show");
}

void Compliment::ShowRandom() {
    Show(engine::random().below(static_cast<int>(sprites.size())));
}

void ButtonFacebookPage::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::LikeFacebookPage(ConfigController::Config().facebookPageID);
}

void ButtonMoreGames::OnButtonClick() {
    MyButton::OnButtonClick();
    system::openUrl(developerPageUrl);
}

void ButtonReplay::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController* dialogs = DialogController::instance())
        dialogs->ShowYesNoDialog({}, Localization::Localize("replay_question"), [] { CUtils::ReloadScene(); }, {});
}

void ButtonSoundToggle::onStart() {
    MyToggleButton::onStart();
    // Runs after the base class has started, and takes the state from the audio controller. From
    // then on OnStateChange carries it the other way.
    SetIsOn(WGAudioController::Instance()->sound->IsEnabled());
}

void ButtonSoundToggle::OnStateChange() {
    WGAudioController::Instance()->sound->SetEnabled(IsOn());
}

void FirstSceneController::onCreate() {
    CUtils::SetAndroidVersion(GameVersion::ANDROID);
    CUtils::SetIOSVersion(GameVersion::IOS);
    CUtils::SetWindowsPhoneVersion(GameVersion::WP);
    // The screen's own way out: under any dialog or popup, which take the press first.
    EscapeTarget& quit = node().getOrAdd<EscapeTarget>();
    quit.kind = EscapeTarget::Kind::Screen;
    quit.close = [] { App::Quit(); };
}

void GotoScene::OnClick() {
    CUtils::LoadScene(sceneIndex, useScreenFader);
}

void GotoScene::onStart() {
    // Whether the key is Escape is settled here once. A keyCode changed to Escape later would get
    // no target, and onFrame skips it too.
    if (!useKeyCode || keyCode != "Escape")
        return;
    EscapeTarget& back = node().getOrAdd<EscapeTarget>();
    back.kind = EscapeTarget::Kind::Screen;
    back.close = [this] { OnClick(); };
}

void GotoScene::onFrame() {
    // Escape is left out because the target made in onStart answers it; polling it here as well
    // could load the scene twice for one press.
    if (useKeyCode && keyCode != "Escape" && keyOutsideDialogs(keyCode))
        OnClick();
}

void LoadLevelOnClick::OnClick() {
    // Walks the scene list from 0 until an index has no scene. The first scene with the name is
    // loaded, and the error is reached only when none matches.
    for (int index = 0; findScene(index); ++index)
        if (findScene(index).name == levelName)
            return loadScene(index);
    logError("LoadLevelOnClick: there is no scene named " + levelName);
}

bool Guide::IsDone() const {
    return securePrefs().getBool(guideKey(guideType));
}

void Guide::Show() {
    if (IsDone())
        return;
    node().setActive(true);
    // Done may also be called earlier; the timer then hides the node and writes the same flag
    // again, which changes nothing. As the flag is written in Done and not here, a guide cut short
    // before that is shown again next time.
    callLater(autoHideTime, [this] { Done(); });
}

void Guide::Done() {
    node().setActive(false);
    securePrefs().setBool(guideKey(guideType), true);
}

void GuideController::Show(const std::string& guideType) {
    // Show is what activates a guide's node, so the search has to reach inactive nodes as well.
    for (Guide* guide : node().getAllInChildren<Guide>(Search::All))
        if (guide->guideType == guideType)
            guide->Show();
}

void LineKeyboardInput::onCreate() {
    // A drawer assigned beforehand is kept; the node's own is the fallback.
    if (!lineDrawer)
        lineDrawer = node().get<LineDrawer>();
}

bool LineKeyboardInput::SelectedEnabled(int letterIndex) const {
    return lineDrawer->NearestEnabled(letterIndex);
}

void LineKeyboardInput::BuildPoints() {
    constexpr Vec2 kStub{0, -0.15f};
    lineDrawer->BuildPoints(false);
    // One point makes no line, so a second is added 0.15 lower in y: (1, 2) is joined by (1,
    // 1.85). An empty list stays empty.
    if (std::vector<Vec2>& points = lineDrawer->points; points.size() == 1)
        points.push_back(points.front() + kStub);
}
