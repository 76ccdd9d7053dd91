#pragma once

/// The questions players ask most, shipped with the game, for when the support site cannot be opened.
void showFaqPage();
