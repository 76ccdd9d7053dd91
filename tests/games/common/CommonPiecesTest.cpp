/*
 * Tests three shared pieces: JSON written as text, a popup's fade, and the speed of background
 * particles. The JSON test needs no engine; the other two run on an engine fixture, where waits
 * let the animations advance, so each is checked midway and again after its end.
 */
#include "engine/draw/Particles.h"
#include "engine/scene/Camera.h"
#include "games/common/BackgroundEffectsController.h"
#include "games/common/Popup.h"
#include "games/common/Utilities.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

using namespace engine;

TEST(ConvertToJsonString, KeepsOrderAndEscapesText) {
    Json data = Json::object();
    data["a"] = 1;
    data["b"] = Json::array({true, "x"});
    data["say"] = "a \"quoted\" \\ word";
    const std::string text = WordSearch::Utilities::ConvertToJsonString(data);
    EXPECT_EQ(text, R"({"a":1,"b":[true,"x"],"say":"a \"quoted\" \\ word"})");
    EXPECT_EQ(parseJson(text), data);
    // The second argument escapes the text once more, so that quotes put around it parse back to
    // the plain text.
    const std::string inner = WordSearch::Utilities::ConvertToJsonString(data, true);
    EXPECT_EQ(parseJson("\"" + inner + "\"")->get<std::string>(), text) << "it can stand inside a JSON string";
    EXPECT_EQ(WordSearch::Utilities::ConvertToJsonString(Json()), "");
}

class ScreenPieces : public EngineTest {};

TEST_F(ScreenPieces, FadesInAndOutAndIgnoresARepeatedRequest) {
    Node& root = canvas().addChild("Popup");
    Group& group = root.add<Group>();
    WordSearch::Popup& popup = root.add<WordSearch::Popup>();
    popup.canvasGroup = group;
    popup.uiContainer = root.addChild("Content");
    popup.SetDisplay(false, false, true);
    EXPECT_FALSE(root.activeSelf());

    popup.Show(true);
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(popup.uiContainer->scale, Vec2(1));
    drive->wait(0.15);
    EXPECT_GT(group.alpha, 0.1f);
    EXPECT_LT(group.alpha, 1);
    drive->wait(0.3);
    EXPECT_FLOAT_EQ(group.alpha, 1);

    // Half alpha serves as a marker: a second Show that set the alpha again would change it.
    group.alpha = 0.5f;
    popup.Show(true);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f) << "already shown";

    popup.Hide(true);
    EXPECT_EQ(popup.uiContainer->scale, Vec2(0));
    drive->wait(0.5);
    EXPECT_FALSE(root.activeSelf());
}

TEST_F(ScreenPieces, BackgroundParticlesSpeedUpAndCalmDown) {
    Node& node = canvas().addChild("Background");
    // The node stays off until the particles and their speed are set, so the controller does not
    // start without them.
    node.setActive(false);
    Particles& particles = node.add<Particles>();
    particles.speed = {100, 200};
    BackgroundEffectsController& effects = node.add<BackgroundEffectsController>();
    effects.backgroundParticles = particles;
    node.setActive(true);
    effects.SetBackgroundParticleSpeed(10, 0);
    EXPECT_FLOAT_EQ(particles.speed.high, 2000);
    // Factors apply to the starting speed, not the current one: 10 gave 200 x 10 = 2000 at once,
    // and 1 leads back to 200 over two seconds.
    effects.SetBackgroundParticleSpeed(1, 2);
    drive->wait(1);
    EXPECT_GT(particles.speed.high, 200);
    EXPECT_LT(particles.speed.high, 2000);
    drive->wait(1.1);
    EXPECT_FLOAT_EQ(particles.speed.high, 200);
}
