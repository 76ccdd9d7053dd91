/*
 * Fills a grid with item nodes over several frames, so that a long list does not stall one frame.
 * UpdateMembersGrid picks the routine: create when nodes are lacking, populate when there are
 * enough. Both put each item through the virtual SetupGridItem, and both show the loading popup
 * first and hide it after their callback.
 */
#include "ui/lists/UIListViewController.h"

#include "engine/base/Log.h"

using namespace engine;

void UIListViewController::UpdateMembersGrid() {
    if (!node().activeInTree())
        logWarning("can't update members grid: not active!");
    else if (creating.running())
        return;
    else if (std::ssize(memberGridItems) < curr_total)
        UICoroutineStart(creating, create());
    else if (!populating.running())
        UICoroutineStart(populating, populate());
}

Routine UIListViewController::create() {
    ToggleLoadingPopup(true);
    // Items that exist are set up without a wait. With 3 items and a total of 5, the first step
    // handles items 0 to 3 and the next frame item 4.
    for (int i = 0; i < curr_total; ++i) {
        const bool missing = i >= std::ssize(memberGridItems);
        if (missing)
            memberGridItems.emplace_back(instantiate(memberItemPrefab, gridRootTransform));
        SetupGridItem(i);
        if (missing)
            co_await nextFrame();
    }
    if (OnFinishedUIUpdate)
        OnFinishedUIUpdate(true);
    ToggleLoadingPopup(false);
}

Routine UIListViewController::populate() {
    ToggleLoadingPopup(true);
    for (int i = 0; i < std::ssize(memberGridItems); ++i) {
        SetupGridItem(i);
        co_await nextFrame();
    }
    if (OnFinishedUISetup)
        OnFinishedUISetup(true);
    ToggleLoadingPopup(false);
}

void UIListViewController::SetupGridItem(int) {
    logError("Base SetupGridItemCalled");
}

void UIListViewController::ToggleLoadingPopup(bool state) {
    loading = state;
    if (OnToggleLoadingUI)
        OnToggleLoadingUI(state);
    else
        logWarning("No Loading Action");
}

void UIListViewController::StopCoroutines() {
    creating.stop();
    populating.stop();
}

void UIListViewController::UICoroutineStart(RoutineHandle& slot, Routine routine) {
    slot.stop();
    slot = start(std::move(routine));
}

void UIListViewController::onDisable() {
    // A stopped routine never reaches its own ToggleLoadingPopup(false).
    if (loading)
        ToggleLoadingPopup(false);
    StopCoroutines();
}
