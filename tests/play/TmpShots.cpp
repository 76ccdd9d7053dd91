/*
 * Opens the entry 138 in the level list of Seekrush and saves two pictures under /tmp, one of the
 * list and one of a drag across the board.
 */
#include "core/app/App.h"
#include "core/player/Player.h"
#include "engine/storage/Preferences.h"
#include "games/wordsearch/play/WordSearchController.h"
#include "support/PlayTest.h"
using namespace engine;
class Shots : public PlayTest { protected: Shots() { options.game = "Seekrush"; } };
TEST_F(Shots, Take) {
    launch();
    App::Player()->setLevel(143);
    App::Player()->SaveState();
    relaunch();
    tap("levels");
    drive->wait(1.5);
    shot("/tmp/s_list12.png");
    tap("138");
    drive->wait(5);
    for (auto& i : see()) if (i.path.find("Popups/") != std::string::npos && i.button && i.reachable) { drive->tap(i.rect.center()); break; }
    drive->wait(1);
    // The pointer stays down until after the second picture, which shows the drag unfinished.
    drive->press({60, 380});
    drive->move({200, 380});
    drive->move({380, 380});
    drive->wait(0.3);
    shot("/tmp/s_drag.png");
    drive->release();
}
