/*
 * Opens and closes dialogs and keeps those that wait below the current one. The controller builds
 * a dialog from its template, decides what becomes of the one on screen, and listens to the new
 * one's onDialogClosed. That signal takes a dialog off the stack and brings back the one below, so
 * a dialog must end with Close and not just be hidden.
 */
#include "ui/dialogs/Dialog.h"

#include "core/app/App.h"
#include "core/base/Timer.h"
#include "core/util/CUtils.h"
#include "engine/base/Log.h"
#include "engine/draw/Graphic.h"
#include "engine/input/Escape.h"
#include "engine/motion/Animator.h"
#include "engine/scene/Scene.h"
#include "ui/audio/WGAudioController.h"
#include "ui/messages/Messages.h"

using namespace engine;

namespace {

constexpr float kAdDelaySeconds = 0.3f;

void setTexts(Dialog& dialog, const std::string& title, const std::string& content) {
    if (dialog.title)
        CExtension::SetText(*dialog.title, title);
    if (dialog.message)
        CExtension::SetText(*dialog.message, content);
}

} // namespace

void Dialog::onCreate() {
    if (!anim)
        anim = node().get<Animator>();
    // Close is virtual, so Escape runs a subclass's own version too.
    node().getOrAdd<EscapeTarget>().close = [this] { Close(); };
}

void Dialog::Show() {
    node().setActive(true);
    isShowing = true;
    if (anim)
        anim->setTrigger("show");
    onDialogOpened.emit(this);
    if (enableAd)
        Timer::Schedule(this, kAdDelaySeconds, CUtils::ShowInterstitialAd);
}

void Dialog::Close() {
    // A second Close, such as Escape during the hide animation, stops here, so that the signals go
    // out once for a showing. A dialog that was not shown stops here as well.
    if (!std::exchange(isShowing, false))
        return;
    if (anim && hidingSeconds > 0) {
        anim->setTrigger("hide");
        callLater(hidingSeconds, [this] { finishClosing(); });
    } else {
        finishClosing();
    }
    // With a hide animation this goes out as the closing starts, so the dialog below can return
    // meanwhile. Without one it comes after onDialogCompleteClosed.
    onDialogClosed.emit(this);
}

void Dialog::finishClosing() {
    node().destroy();
    OnDialogCompleteClosed();
    onDialogCompleteClosed.emit();
}

void Dialog::PlayButton() {
    playClick();
}

void OkDialog::OnOkClick() {
    PlayButton();
    if (onOkClick)
        onOkClick();
    Close();
}

// The action runs before Close, while this dialog still counts as open. A dialog that the action
// shows with DONT_SHOW_IF_OTHERS_SHOWING is therefore destroyed unseen.
void YesNoDialog::answer(const std::function<void()>& action) {
    if (action)
        action();
    PlayButton();
    Close();
}

void QuitGameDialog::onStart() {
    // Replaces an action that was given before the start.
    onYesClick = App::Quit;
}

DialogController* DialogController::instance() {
    return findComponent<DialogController>();
}

// Makes a new dialog at each call but doesn't show it; the caller has to pass it on to ShowDialog.
Dialog* DialogController::GetDialog(DialogType type) {
    const auto stored = baseDialogs.find(type);
    Dialog* dialog = stored == baseDialogs.end() ? nullptr : node().addChild("Dialog", stored->second).get<Dialog>();
    if (dialog)
        dialog->dialogType = type;
    else
        logError("DialogController: no dialog of type " + std::to_string(static_cast<int>(type)));
    return dialog;
}

void DialogController::ShowDialog(DialogType type, DialogShow option) {
    ShowDialog(GetDialog(type), option);
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
    if (!dialog)
        return;
    // The refused dialog has already been built, so it is destroyed here and not left behind under
    // its parent.
    if (current && option == DialogShow::DONT_SHOW_IF_OTHERS_SHOWING)
        return dialog->node().destroy();
    // Hidden, not closed: it keeps its place in the list and comes back when the new dialog
    // closes.
    if (current && option == DialogShow::STACK)
        current->Hide();
    else if (current && option == DialogShow::REPLACE_CURRENT)
        current->Close();
    current = dialog;
    // A dialog that comes back is still listed and connected. Adding it again would handle its
    // closing twice.
    if (option != DialogShow::SHOW_PREVIOUS) {
        dialog->onDialogClosed.connect(this, [this](Dialog* closed) { OnOneDialogClosed(closed); });
        dialogs.emplace_back(dialog);
    }
    dialog->Show();
    onDialogsOpened.emit();
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                       std::function<void()> onYes, std::function<void()> onNo, DialogShow option) {
    if (auto* dialog = dynamic_cast<YesNoDialog*>(GetDialog(DialogType::YesNo))) {
        // Filled in before ShowDialog, which may destroy the dialog, depending on the option.
        setTexts(*dialog, title, content);
        dialog->onYesClick = std::move(onYes);
        dialog->onNoClick = std::move(onNo);
        ShowDialog(dialog, option);
    }
}

void DialogController::ShowOkDialog(const std::string& title, const std::string& content, std::function<void()> onOk,
                                    DialogShow option) {
    if (auto* dialog = dynamic_cast<OkDialog*>(GetDialog(DialogType::Ok))) {
        setTexts(*dialog, title, content);
        dialog->onOkClick = std::move(onOk);
        ShowDialog(dialog, option);
    }
}

void DialogController::CloseCurrentDialog() {
    if (current)
        current->Close();
}

void DialogController::CloseDialog(DialogType type) {
    if (IsDialogShowing(type))
        current->Close();
}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
    // Null entries go too, so that the last one left can be shown.
    std::erase_if(dialogs, [dialog](const Dialog* open) { return !open || open == dialog; });
    // A dialog closed from lower in the stack just leaves the list, and the one on screen stays.
    if (dialog != current)
        return;
    // With A below B, closing B leaves A in the list and shows it again. Closing A then empties
    // the list, and onDialogsClosed goes out.
    current = nullptr;
    if (dialogs.empty())
        onDialogsClosed.emit();
    else
        ShowDialog(dialogs.back(), DialogShow::SHOW_PREVIOUS);
}

void DialogOverlay::onStart() {
    // The scene must have its DialogController by the time this starts.
    DialogController::instance()->onDialogsOpened.connect(this, [this] { show(true); });
    DialogController::instance()->onDialogsClosed.connect(this, [this] { show(false); });
}

void DialogOverlay::show(bool shown) {
    node().get<Image>()->setEnabled(shown);
}
