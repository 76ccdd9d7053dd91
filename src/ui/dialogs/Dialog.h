#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Component.h"
#include "ui/ports/UiHooks.h"

#include <map>

namespace engine {
class Animator;
class Image;
} // namespace engine

/// The base of the dialog kit's windows, which stack on each other and are apart from the window manager's queue. A
/// dialog is made for one showing and destroyed when it closes. Escape closes it.
class Dialog : public engine::Component {
public:
    /// With the triggers "show" and "hide". The one on its node when empty; a dialog may have none.
    engine::Ref<engine::Animator> anim;
    float hidingSeconds = 0;
    /// Nodes with a label.
    engine::Ref<engine::Node> title, message;
    DialogType dialogType = DialogType::Ok;
    bool enableAd = true;
    engine::Signal<Dialog*> onDialogOpened, onDialogClosed;
    engine::Signal<> onDialogCompleteClosed;

    virtual void Show();
    virtual void Close();
    /// Without closing it.
    void Hide() { node().setActive(false); }
    bool IsShowing() const { return isShowing; }
    void PlayButton();

protected:
    /// After it has left the screen.
    virtual void OnDialogCompleteClosed() {}

    void onCreate() override;

private:
    void finishClosing();

    bool isShowing = false;
};

class OkDialog : public Dialog {
public:
    std::function<void()> onOkClick;

    void OnOkClick();
};

class YesNoDialog : public Dialog {
public:
    std::function<void()> onYesClick, onNoClick;

    virtual void OnYesClick() { answer(onYesClick); }
    virtual void OnNoClick() { answer(onNoClick); }

private:
    void answer(const std::function<void()>& action);
};

class QuitGameDialog : public YesNoDialog {
protected:
    void onStart() override;
};

/// Makes a scene's dialogs under its node, and keeps their stack.
class DialogController : public engine::Component {
public:
    /// Null in a scene without one.
    static DialogController* instance();

    /// Each adds a Dialog to the node it is given.
    std::map<DialogType, engine::Builder> baseDialogs;
    engine::Ref<Dialog> current;
    engine::Signal<> onDialogsOpened, onDialogsClosed;

    /// Null, with an error logged, for a type that has no template.
    Dialog* GetDialog(DialogType type);
    void ShowDialog(DialogType type, DialogShow option = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    void ShowDialog(Dialog* dialog, DialogShow option);
    void ShowYesNoDialog(const std::string& title, const std::string& content, std::function<void()> onYes,
                         std::function<void()> onNo, DialogShow option = DialogShow::REPLACE_CURRENT);
    void ShowOkDialog(const std::string& title, const std::string& content, std::function<void()> onOk,
                      DialogShow option = DialogShow::REPLACE_CURRENT);

    void CloseCurrentDialog();
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const { return current != nullptr; }
    bool IsDialogShowing(DialogType type) const { return current && current->dialogType == type; }

private:
    void OnOneDialogClosed(Dialog* dialog);

    std::vector<engine::Ref<Dialog>> dialogs;
};

/// Switches the image of its node on while any dialog is open.
class DialogOverlay : public engine::Component {
protected:
    void onStart() override;
    void onSceneLoaded(int) override { show(false); }

private:
    void show(bool shown);
};
