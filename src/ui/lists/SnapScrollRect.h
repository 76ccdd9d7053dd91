#pragma once

#include "engine/input/Input.h"

namespace engine {
class Label;
class ScrollView;
} // namespace engine

/// Makes the scroll view on its node come to rest on one of several pages.
class SnapScrollRect : public engine::Component, public engine::DragHandler {
public:
    /// Zooms the current page.
    struct PageScale {
        bool enabled = false;
        float scaleNormal = 1, scaleTo = 1, time = 0.2f;
    };

    int screens = 0;
    int speed = 10;
    int index = 0;
    /// One for each page; only the current page's is active.
    std::vector<engine::Ref<engine::Node>> indicators;
    engine::Ref<engine::Label> tabName;
    std::string tabNamePrefix;
    PageScale scaleItem;
    std::function<void(int)> onPageChanged;

    void InitPoints(int pageCount);
    /// Glides there. The page is clamped.
    void MoveToPage(int page);
    /// Jumps there.
    void SetPage(int page);
    void NextPage();
    void PreviousPage();
    void UpdateIndicator();
    void ScaleEffect(int page, bool immediate);
    static int FindNearest_SlowSwipe(float position, const std::vector<float>& pagePoints);
    int FindNearest_FastSwipe(float position, const std::vector<float>& pagePoints) const;

    void onDragBegin(engine::PointerEvent&) override;
    void onDrag(engine::PointerEvent&) override { lerp = false; }
    void onDragEnd(engine::PointerEvent&) override;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void choosePage(int page, bool immediate);
    float position() const;
    void setPosition(float normalized);

    engine::Ref<engine::ScrollView> scroll;
    std::vector<float> points{0};
    float target = 0;
    double beginDragTimer = 0;
    int direction = 1;
    bool lerp = false;
};
