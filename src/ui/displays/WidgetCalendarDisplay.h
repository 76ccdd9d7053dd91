#pragma once

#include "engine/scene/Scene.h"
#include "ui/buttons/MyButton.h"

#include <array>

namespace engine {
class Label;
}

/// One cell of a calendar, which looks past, present or future.
class WidgetCalendarDayDisplay : public MyButton {
public:
    engine::Ref<engine::Label> dayText;
    engine::Ref<engine::Node> bg_past, bg_present, bg_future;
    /// For a subclass to raise.
    engine::Signal<WidgetCalendarDayDisplay&> OnClicked;
    bool IsPlaceholder = true;
    int Day = 1, Month = 1, Year = 1;

    void OnButtonClick() override {}
    virtual void SetupAsInactive();
    /// Takes up room before the month's first day.
    virtual void SetupAsGridPlaceholder();
    virtual void Setup(int day, int month, int year, bool selectCurrentDate);
    virtual void SetupAsPast() { showOnly(bg_past, false); }
    virtual void SetupAsPresent() { showOnly(bg_present, true); }
    virtual void SetupAsFuture() { showOnly(bg_future, true); }
    virtual void Select() { SetupAsPresent(); }
    virtual void Deselect(bool selectCurrentDate);

private:
    void showOnly(const engine::Node* background, bool withText);
};

/// A month as a grid of days, in weeks that begin on Sunday. It opens on the current month.
class WidgetCalendarDisplay : public engine::Component {
public:
    /// By the month's number.
    std::array<std::string, 13> monthNames{"---",  "january", "february",  "march",   "april",    "may",     "june",
                                           "july", "august",  "september", "october", "november", "december"};
    engine::Template dayPrefab;
    engine::Ref<engine::Node> dayGrid;
    engine::Ref<engine::Label> monthText;
    int weeksToDisplay = 6;
    std::vector<engine::Ref<WidgetCalendarDayDisplay>> instantiatedDays;
    int currentMonth = -1, currentYear = -1;

    int DaysInGrid() const { return weeksToDisplay * 7; }
    void Setup(int month, int year, bool selectToday);
    void PrevMonth();
    void NextMonth();
    void MarkForRebuild() { rebuildDue = true; }
    void InstantiateDayPrefabs();

protected:
    virtual void DoOnAwake();
    virtual void DoOnEnable();
    virtual void RefreshRebuild();
    virtual void OnDayClicked(WidgetCalendarDayDisplay& /*day*/) {}

    void onCreate() override { DoOnAwake(); }
    void onEnable() override { DoOnEnable(); }
    void onEndOfFrame() override;

private:
    engine::Vec2 gridSize{0, 0};
    bool rebuildDue = false;
};
