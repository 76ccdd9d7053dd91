#pragma once

#include "shell/ShellBehavior.h"

/// Adds what the shell brings to a letter-wheel game: hint buttons, picker and mega hints, tutorial, level selection.
void installLetterWheelShell();

/// The how-to-play pages of the letter-wheel games.
std::vector<HelpPage> letterWheelHelpPages();
