#pragma once

#include "engine/scene/Component.h"

/// Scales its node between two values as the window's width to height moves between two ratios.
class ScaleBasedOnAspectRatio : public engine::Component {
public:
    bool debugLog = false;
    float aspectRatioMin = 1, aspectRatioMax = 1.33f;
    float scaleToAtMin = 1, scaleToAtMax = 1.2f;
    bool onlyUpdateOnce = false;

    float scale = 1;
    float currentAspectRatio = 1.33f;

protected:
    void onFrame() override;
};

/// Places its node at one of three positions, by the standard ratio nearest to the window's.
class PositionBasedOnAspectRatio : public engine::Component {
public:
    engine::Vec2 NineBySixteen{0, 0}, TenBySixteen{0, 0}, ThreeByFour{0, 0};
    /// Its own node when empty.
    engine::Ref<engine::Node> currentTransform;

    void Reposition();
    /// "10x16", "3x4" or "9x16"; the earlier one on a tie.
    static std::string AproximateAspectRatio(int screenWidth, int screenHeight);

protected:
    void onEnable() override;
};

/// The base of a component that adapts to the window's ratio of width to height, by class of screen.
class BasedOnResolution : public engine::Component {
public:
    float currentWidth = 0, currentHeight = 0, currentResolution = 0;

    virtual void Modify();
    /// Truncated to two decimals.
    static float ShortenToSigFigs(float value);

protected:
    void onStart() override;
    virtual void Apply17x10() = 0;
    virtual void Apply16x9() = 0;
    virtual void Apply16x10() = 0;
    virtual void Apply3x2() = 0;
    virtual void Apply4x3() = 0;
};

/// Scales a group down, from the scale it was made with, so that its longer side stays within a limit. It looks
/// again whenever its number of children changes.
class UIShrinkToFitGroup : public engine::Component {
public:
    bool keepAspectRatio = true;
    /// -1 or less means no limit.
    float maxRectWidth = -1, maxRectHeight = -1;
    /// After a recalculation that shrank it.
    engine::Signal<> OnSizeChangedEvent;
    engine::Signal<> OnChildCountChanged;

    /// With a delay, at the end of the frame.
    void Recalculate(bool delay);

protected:
    void onCreate() override;
    void onLateFrame() override;

private:
    void recalculate();
    engine::Routine recalculateLater();
    bool fit(int axis, float limit);

    engine::Vec2 initialScale{1, 1};
    int prevChildCount = 0;
};

/// Keeps a chapter's first or last mark in a scrolled list beside its target, never past where it started.
class ChapterSeparator : public engine::Component {
public:
    enum class SeparatorPosition { ChapterStart, ChapterEnd };

    SeparatorPosition separatorPosition = SeparatorPosition::ChapterStart;
    engine::Ref<engine::Node> target;
    float extraHeight = 12;

protected:
    void onStart() override;
    void onFrame() override;

private:
    float initialPosition = 0;
};

/// Tells whoever listens when its node's size changes.
class WidgetDimensionChangeDetector : public engine::Component {
public:
    std::function<void()> OnDimensionChange;

protected:
    void onRectResized() override {
        if (OnDimensionChange)
            OnDimensionChange();
    }
};
