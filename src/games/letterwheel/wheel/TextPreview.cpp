/*
 * Spells the selected slots from its own copy of the wheel's letters and fades the strip in and
 * out. Pan must refresh tileStrings whenever the slots change. The group's alpha and isFading
 * together tell the LineDrawer whether a word is still open. Both buttons end the word through
 * LineDrawer::EndDrag, so the selection and the line are cleared along with it.
 */
#include "games/letterwheel/wheel/TextPreview.h"

#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/values/Text.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/wheel/LineDrawer.h"
#include "ui/look/Look.h"

using namespace engine;

namespace {

constexpr float kHeight = 104;
constexpr float kFadeDelay = 0.1f;
constexpr float kPreviewFadeSeconds = 0.4f;

} // namespace

TextPreview* TextPreview::instance() {
    return findComponent<TextPreview>();
}

void TextPreview::build() {
    defaultColor = look::theme().accent;
    answerColor = look::kFestive[3];
    validColor = look::kFestive[4];
    existColor = look::kFestive[1];
    wrongColor = look::lighter(look::kAlert, 0.4f);

    const look::Pill& pill = look::pill(node(), look::sized(0, kHeight), look::literal({}));
    content = pill.node();
    text = pill.label;
    text->letterSpacing = 0.06f;
    backgroundImage = pill.image;
    canvasGroup = content->add<Group>();
    canvasGroup->alpha = 0;
    submitButton =
        look::roundButton(*content, look::right(80, 0), look::icon::kCheck, [this] { endWord(true); }).node();
    denyButton = look::roundButton(*content, look::left(-80, 0), look::icon::kClose, [this] { endWord(false); }).node();
    SetActive(false, false);
}

void TextPreview::onStart() {
    MainController::instance()->onLevelComplete.connect(this, [this] { SetActive(false, false); });
}

void TextPreview::SetIndexes(const std::vector<int>& indexes) {
    std::string word;
    for (int slot : indexes)
        word += toUpper(tileStrings.at(slot));
    SetText(word);
    // Stops an earlier pop or the shake of a wrong word, and the resets below undo the offset or
    // scale it may have left.
    killTweens(content);
    content->anchoredPosition = {0, 0};
    content->scale = Vec2(1.12f);
    tween(content).scale(1, 0.12f);
}

void TextPreview::SetActive(bool isActive, bool useButtons) {
    // An empty text hides the strip even when asked to show it, so the text has to be set before
    // this call.
    content->setActive(isActive && !GetText().empty());
    submitButton->setActive(isActive && useButtons);
    denyButton->setActive(isActive && useButtons);
}

const std::string& TextPreview::GetText() const {
    return text->text;
}

void TextPreview::SetText(const std::string& textStr) {
    text->text = textStr;
}

void TextPreview::setColor(Color color) {
    backgroundImage->color = color;
}

void TextPreview::SetWrongColor() {
    setColor(wrongColor);
    tween(content).punchPosition({26, 0}, 0.4f, 16);
}

void TextPreview::FadeIn() {
    isFading = false;
    // A fade left running would go on lowering the alpha and finally clear the new word.
    killTweens(this);
    SetDefaultColor();
    canvasGroup->alpha = 1;
}

void TextPreview::FadeOut() {
    if (canvasGroup->alpha == 0)
        return;
    // Set before the delay, so the word counts as closed while it is still fully visible.
    isFading = true;
    killTweens(this);
    tweenValue(this, 1, 0, kPreviewFadeSeconds, [this](float value) { OnUpdate(value); })
        .delay(kFadeDelay)
        .ease(Ease::OutSine);
}

void TextPreview::OnUpdate(float value) {
    canvasGroup->alpha = value;
    // The text is cleared only at the end of the fade, which keeps the word readable until then.
    if (value == 0) {
        isFading = false;
        ClearText();
    }
}

bool TextPreview::IsInvisibleOrFading() const {
    return canvasGroup->alpha == 0 || isFading;
}

void TextPreview::endWord(bool submit) {
    if (LineDrawer* drawer = LineDrawer::instance())
        drawer->EndDrag(submit);
}
