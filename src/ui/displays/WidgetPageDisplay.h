#pragma once

#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"

/// Shows one of several pages, chosen with two arrows or with a dot for each.
class WidgetPageDisplay : public engine::Component {
public:
    /// Holds a button, which is not interactable on the current page's dot.
    engine::Template pageDotPrefab;
    engine::Ref<engine::Node> dotGridTransform;
    /// The row of controls.
    engine::Ref<engine::Node> dotControlGroup;
    engine::Ref<engine::Button> button_left, button_right;
    std::vector<engine::Ref<engine::Node>> pages;
    bool refreshOnEnable = true;
    int currentPageIndex = 0;

    /// The index is clamped.
    virtual void SetPage(int index, bool force = false);
    void SetToPage(int index) { SetPage(index); }
    void PageLeft() { SetPage(currentPageIndex - 1); }
    void PageRight() { SetPage(currentPageIndex + 1); }
    void CreatePageDots();

protected:
    void onCreate() override;
    void onEnable() override;

private:
    std::vector<engine::Ref<engine::Button>> pageDots;
};
