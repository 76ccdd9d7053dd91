#pragma once

#include "engine/scene/Scene.h"

/// The base of long lists: makes one item a frame from a template, and reuses the items that it has.
class UIListViewController : public engine::Component {
public:
    /// How many items are wanted.
    int curr_total = 0;
    engine::Ref<engine::Node> gridRootTransform;
    engine::Template memberItemPrefab;
    std::vector<engine::Ref<engine::Node>> memberGridItems;
    std::function<void(bool)> OnToggleLoadingUI;
    /// After items had to be made, and after existing ones were only set up again.
    std::function<void(bool)> OnFinishedUIUpdate, OnFinishedUISetup;

    void UpdateMembersGrid();
    /// Fills memberGridItems[i]. It is also asked for items beyond curr_total that are left from a longer list.
    virtual void SetupGridItem(int i);
    void ToggleLoadingPopup(bool state);
    void StopCoroutines();
    void UICoroutineStart(engine::RoutineHandle& slot, engine::Routine routine);
    void UICoroutineStop(engine::RoutineHandle& slot) { slot.stop(); }

protected:
    void onDisable() override;

    engine::RoutineHandle creating, populating;

private:
    engine::Routine create();
    engine::Routine populate();

    bool loading = false;
};
