#pragma once

// The look kit, from which every screen is built. Each function adds a piece to a parent and returns its main
// component, whose node() is the piece:
//
//     Node& stage = look::stage(engine::addCanvas(scene, "Lobby"));
//     look::topBar(stage, look::icon::kSettings, [] { showPopup("WGSettingsPopup"); });
//     look::mainButton(stage, look::bottom(0, 440), {"level_number", {"27"}}, [] { play(); });
//
//     const look::Popup popup = look::popup(root, {.title = "chapter_clear", .celebrate = true});
//     look::coinPile(*popup.panel, {});
//     look::mainButton(*popup.panel, {}, "collect", [this] { collect(); });

#include "ui/look/Effects.h"
#include "ui/look/Screens.h"
