#pragma once

#include "services/Loopback.h"
#include "support/EngineTest.h"

#include "core/app/App.h"
#include "core/app/AppLoader.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "services/Install.h"

#include <nlohmann/json.hpp>

/// The application with the services installed, talking to a scripted server on loopback.
class ServicesApp : public EngineTest {
protected:
    ServicesApp() {
        server.setScript([this](const Loopback::Request& request) { return play(request); });
    }

    /// The base address is the server's, followed by the path.
    void boot(const std::string& basePath = {}) { bootAt(server.url() + basePath); }
    void bootAt(const std::string& address) {
        installServices(address);
        registerGame({.id = WordGames::GameNames::Quillrush,
                      .makeBehavior = [] { return std::make_unique<GameBehavior>(); },
                      .install = [] { engine::registerScene(0, "Lobby", [](engine::Node&) {}); }});
        ASSERT_TRUE(bootApplication(WordGames::GameNames::Quillrush));
        engine::loadScene(0);
        drive->frames(2);
    }

    /// What the server has been sent on a path that ends so.
    std::vector<Loopback::Request> sentTo(std::string_view ending) {
        std::vector<Loopback::Request> found;
        for (Loopback::Request& request : server.requests())
            if (request.path.ends_with(ending) || request.path.find(std::string(ending) + "/") != std::string::npos)
                found.push_back(std::move(request));
        return found;
    }

    /// A server that knows this game: it creates the player, and takes every flush as it stands.
    virtual Loopback::Reply play(const Loopback::Request& request) {
        if (request.path.find("/api/users") == std::string::npos)
            return {200, R"({"success":true})"};
        const engine::Json body = engine::parseJson(request.body).value_or(engine::Json::object());
        engine::Json reply = {{"meta", {{"versions", engine::member(body, "versions")}}},
                              {"user", {{"id", playerId}}},
                              {"srv_time", 1'700'000'000}};
        for (const auto& [key, value] : extra.items())
            reply[key] = value;
        return {200, engine::writeJson(reply)};
    }

    static std::vector<std::string> keysOf(const std::string& body) {
        std::vector<std::string> keys;
        const engine::Json parsed = engine::parseJson(body).value_or(engine::Json::object());
        for (const auto& item : parsed.items())
            keys.push_back(item.key());
        return keys;
    }

    Loopback server;
    std::string playerId = "p-42";
    /// Further members of every flush reply.
    engine::Json extra = engine::Json::object();
};
