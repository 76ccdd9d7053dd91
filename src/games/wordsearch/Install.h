#pragma once

/// Lists the word-search game. When it is the one played, it registers its scene, its popup and its level source.
void registerWordSearchGame();
