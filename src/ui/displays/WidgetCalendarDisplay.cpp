/*
 * Fills a fixed grid of cells with one month at a time. The cells are made once and reused:
 * changing the month runs Setup again, which makes each cell a blank, a day or inactive. A day
 * picks its look by comparing its date with the one DateTimeCheat gives for today. Layout is
 * redone at the end of a frame, when asked for or when the grid has changed size.
 */
#include "ui/displays/WidgetCalendarDisplay.h"

#include "core/device/DateTimeCheat.h"
#include "engine/draw/Label.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"

using namespace engine;

void WidgetCalendarDayDisplay::showOnly(const Node* background, bool withText) {
    // Null matches none of the backgrounds, so it switches them all off.
    for (Node* candidate : {bg_past.get(), bg_present.get(), bg_future.get()})
        if (candidate)
            candidate->setActive(candidate == background);
    dayText->node().setActive(withText);
}

void WidgetCalendarDayDisplay::SetupAsInactive() {
    IsPlaceholder = true;
    node().setActive(false);
}

void WidgetCalendarDayDisplay::SetupAsGridPlaceholder() {
    IsPlaceholder = true;
    node().setActive(true);
    showOnly(nullptr, false);
}

void WidgetCalendarDayDisplay::Setup(int day, int month, int year, bool selectCurrentDate) {
    IsPlaceholder = false;
    Day = day;
    Month = month;
    Year = year;
    node().setActive(true);
    dayText->text = std::to_string(day);
    // Works out the look from the fields set above, so it has to come after them.
    Deselect(selectCurrentDate);
}

void WidgetCalendarDayDisplay::Deselect(bool selectCurrentDate) {
    // A reused cell can still hold a date from another month, which must not give it a look.
    if (IsPlaceholder)
        return;
    const DateTime date(Year, Month, Day);
    // Today itself looks like a future day when selectCurrentDate is false.
    if (date < DateTimeCheat::Today())
        SetupAsPast();
    else if (date == DateTimeCheat::Today() && selectCurrentDate)
        SetupAsPresent();
    else
        SetupAsFuture();
}

void WidgetCalendarDisplay::DoOnAwake() {
    gridSize = dayGrid->size();
}

void WidgetCalendarDisplay::DoOnEnable() {
    const DateTime now = DateTimeCheat::Now();
    Setup(now.month(), now.year(), true);
}

void WidgetCalendarDisplay::onEndOfFrame() {
    const bool resized = std::exchange(gridSize, dayGrid->size()) != dayGrid->size();
    // The flag is read first so that it is cleared even when the size has changed too; otherwise
    // the next frame would rebuild again.
    if (std::exchange(rebuildDue, false) || resized)
        RefreshRebuild();
}

void WidgetCalendarDisplay::RefreshRebuild() {
    layoutNow(dayGrid->parent() ? *dayGrid->parent() : *dayGrid);
}

void WidgetCalendarDisplay::InstantiateDayPrefabs() {
    for (int i = 0; i < DaysInGrid(); ++i) {
        Node& cell = instantiate(dayPrefab, dayGrid);
        cell.name = engine::format("{0:D2}_instanced", i);
        instantiatedDays.emplace_back(cell.get<WidgetCalendarDayDisplay>())
            ->OnClicked.connect(this, [this](WidgetCalendarDayDisplay& day) { OnDayClicked(day); });
    }
}

void WidgetCalendarDisplay::Setup(int month, int year, bool selectToday) {
    // Changing weeksToDisplay after this doesn't add or remove cells.
    if (instantiatedDays.empty())
        InstantiateDayPrefabs();
    monthText->text = toUpper(monthNames.at(month)) + " " + std::to_string(year);
    currentMonth = month;
    currentYear = year;
    // The day number of the first cell, 1 or less. A month that begins on a Wednesday (3) starts
    // at -2, so three cells are blank and the fourth is day 1. With 42 cells and 31 days, the last
    // 8 are inactive.
    int day = 1 - DateTime(year, month, 1).dayOfWeek();
    for (WidgetCalendarDayDisplay* cell : instantiatedDays) {
        if (day < 1)
            cell->SetupAsGridPlaceholder();
        else if (day <= DateTime::daysInMonth(year, month))
            cell->Setup(day, month, year, selectToday);
        else
            cell->SetupAsInactive();
        ++day;
    }
}

void WidgetCalendarDisplay::PrevMonth() {
    // Needs an earlier Setup, as currentMonth starts at -1. The date carries the year along:
    // January 2024 goes back to December 2023.
    const DateTime month = DateTime(currentYear, currentMonth, 1).addMonths(-1);
    Setup(month.month(), month.year(), true);
}

void WidgetCalendarDisplay::NextMonth() {
    const DateTime month = DateTime(currentYear, currentMonth, 1).addMonths(1);
    Setup(month.month(), month.year(), true);
}
