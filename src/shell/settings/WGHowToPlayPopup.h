#pragma once

#include "engine/scene/Component.h"

class WidgetPageDisplay;

/// The game's help, a page at a time: a picture and a few lines on each.
class WGHowToPlayPopup : public engine::Component {
public:
    void build();

    void OpenToPageIndex(int index);
    void CloseWindow();

private:
    engine::Ref<WidgetPageDisplay> pageDisplay;
};
