/*
 * Checks which object instance() gives when a scene holds both a plain controller and board and
 * the alternates registered for challenges. The installed play mode port decides at each call, so
 * flipping its flag changes the answer without touching the scene.
 */
#include "core/ports/PlayModePort.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/play/MainController.h"
#include "support/EngineTest.h"

using namespace engine;
using SceneInstances = EngineTest;

namespace {

// Empty subclasses suffice, as only the type registered as alternate sets them apart.
class ChallengeController : public MainController {};
class ChallengeBoard : public WordRegion {};

class SwitchedPlayMode : public PlayModePort {
public:
    bool playingChallenge() override { return playing; }

    bool playing = false;
};

} // namespace

TEST_F(SceneInstances, AChallengeFindsItsOwnControllerAndBoardAndTheLevelItsOwn) {
    auto owned = std::make_unique<SwitchedPlayMode>();
    // The reference is taken before the pointer moves into the port, so the flag can still be
    // switched afterwards.
    SwitchedPlayMode& mode = *owned;
    Port<PlayModePort>::install(std::move(owned));
    MainController::RegisterAlternate<ChallengeController>();
    WordRegion::RegisterAlternate<ChallengeBoard>();

    // Asleep, so that none of them starts a level.
    Node& scene = treeRoot().addChild("Scene");
    scene.setActive(false);
    ChallengeController& challenge = scene.addChild("Challenge").add<ChallengeController>();
    MainController& plain = scene.addChild("Level").add<MainController>();
    ChallengeBoard& challengeBoard = scene.addChild("ChallengeBoard").add<ChallengeBoard>();
    WordRegion& board = scene.addChild("Board").add<WordRegion>();

    EXPECT_EQ(MainController::instance(), &plain);
    EXPECT_EQ(WordRegion::instance(), &board);
    mode.playing = true;
    EXPECT_EQ(MainController::instance(), &challenge);
    EXPECT_EQ(WordRegion::instance(), &challengeBoard);

    challenge.node().destroy();
    drive->frames(1);
    // With its alternate gone, a challenge gets null and not the plain controller, which is still
    // there.
    EXPECT_EQ(MainController::instance(), nullptr);
    mode.playing = false;
    EXPECT_EQ(MainController::instance(), &plain);
}
