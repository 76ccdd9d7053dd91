#pragma once

#include "core/base/MonoSingleton.h"
#include "ui/look/Theme.h"

/// The word search's colour themes, one a chapter: ten of them, taken in turn. Making one current repaints the whole
/// screen through the look kit, which tells every themed piece.
class WSColorThemeManager : public MonoSingleton<WSColorThemeManager> {
public:
    static const std::vector<look::Theme>& themes();

    /// Wraps round the list; a negative index takes the default theme.
    void SetThemeByIndex(int index);
    void SetTheme(const look::Theme& theme);
    int currentIndex() const { return current; }
    void Hack_SetNextTheme(int addToIndex);

private:
    int current = -1;
};
