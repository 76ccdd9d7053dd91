#pragma once

#include "engine/draw/Graphic.h"
#include "engine/scene/Scene.h"

namespace engine {
class Group;
}

/// A letter cell, as GridItemAnimation needs it. Each cell staggers its own animation by its index.
class AnimatedGridCell : public engine::Component {
public:
    virtual void InitForAnimation(int index, int count) = 0;
    virtual void ResetCell() = 0;
    virtual void HideAtOnce() = 0;
    virtual void AnimateShow() = 0;
    /// With no extra delay, and with its text fading.
    virtual void AnimateHide() = 0;
};

/// Brings a grid of letters in and out over a plate.
class GridItemAnimation : public engine::Component {
public:
    std::vector<engine::Ref<AnimatedGridCell>> gridItems;
    engine::Ref<engine::Image> backPlate;
    /// Without it, the node starts inactive.
    bool playOnEnable = false;
    /// 0 stays until Hide.
    float autoHideDuration = 4;
    float delay = 0;
    engine::Template cellTemplate;
    int numberToInstantiate = 0;

    /// After the delay.
    void Play(float hideAfter);
    void Play();
    void Hide();
    void AnimateIn();
    void AnimateOut();
    bool isShowing() const { return showing; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Color backPlateOriginalColor;
    bool activating = false;
    bool showing = false;
};

/// Rows of lines that drift past each other for ever.
class GridLinesEffect : public engine::Component {
public:
    struct ImageRow {
        engine::Ref<engine::Node> root;
        std::vector<engine::Ref<engine::Image>> images;
    };

    engine::Ref<engine::Group> canvasGroup;
    std::vector<ImageRow> imageRows;
    float moveDistance = 600;
    float duration = 5;

    void Play();

protected:
    void onStart() override;
};

/// Fills the four quadrants around a parent's centre with copies of a tile.
class GridTile : public engine::Component {
public:
    /// Holds an image.
    engine::Template tile;
    int numTop = 0, numRight = 0;
    engine::Ref<engine::Node> parentTransform;

protected:
    void onStart() override;
};
