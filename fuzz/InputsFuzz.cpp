// Feeds outside input to the code that reads it. The first byte chooses the reader: first those that the games
// register (each game's level files and saved levels, and what else it reads), in the order of the games' numbers,
// then rich text, a reply of the game server, a reply of the challenge server, a saved challenge day, a deep link,
// the notifications' outbox, the ads' knob, a reply of the game events (with the weekend event's own data), the saved
// game events, and the receipts: a purchase report as the server takes it, the saved purchase in progress and the
// test store's ledger. Build with the "fuzz" preset and run, for example for ten minutes:
//     build-fuzz/fuzz_inputs -max_total_time=600 fuzz/corpus

#include "core/economy/PurchaseModel.h"
#include "core/ports/GameRegistry.h"
#include "desktop/notifications/DesktopNotifications.h"
#include "desktop/store/TestStore.h"
#include "engagement/ads/AdRules.h"
#include "engagement/links/Deeplinks.h"
#include "engine/base/Log.h"
#include "engine/draw/RichText.h"
#include "engine/values/Json.h"
#include "events/challenge/ChallengeRecords.h"
#include "services/server/ServerHandler.h"
#include "shell/events/GameEvents.h"
#include "support/GameRun.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

/// The whole game, started once, so that server replies meet a real player and real saved data.
GameRun& game() {
    static GameRun* run = [] {
        engine::setPrintedLogLevel(engine::LogLevel::Error);
        auto* started = new GameRun;
        started->launch("Quillrush");
        return started;
    }();
    return *run;
}

/// Every game's readers, each once, and then the shared ones.
const std::vector<InputReader>& readers() {
    static const std::vector<InputReader> all = [] {
        registerGames();
        std::vector<InputReader> listed;
        for (const WordGames::GameNames id : registeredGames())
            for (const InputReader& reader : findGame(id)->inputReaders)
                if (std::ranges::none_of(listed, [&](const InputReader& known) { return known.name == reader.name; }))
                    listed.push_back(reader);
        listed.push_back({"rich text", [](std::string_view text) { engine::parseRichText(text, {.fontSize = 40}); }});
        listed.push_back({"server reply", [](std::string_view text) {
                              GameRun& run = game();
                              if (const auto json = engine::parseJson(text)) {
                                  if (ServerHandler* handler = ServerHandler::Instance())
                                      handler->OnRequestResponse("/api/users", *json);
                                  run.drive->frames(1);
                              }
                          }});
        listed.push_back({"challenge reply", [](std::string_view text) {
                              const auto json = engine::parseJson(text);
                              if (!json)
                                  return;
                              const engine::Json& tables =
                                  engine::member(engine::member(*json, "economy"), "challenges");
                              challenge::Pool pool;
                              challenge::mergePool(pool, engine::member(*json, "challenges"));
                              std::mt19937 random(1);
                              for (const char* period : {"m", "e"})
                                  if (const auto tiers = challenge::readTiers(engine::member(tables, period)))
                                      challenge::chooseLevels(pool, *tiers, true, random);
                              challenge::readFriends(engine::member(*json, "friends"));
                              challenge::readPartner(engine::member(*json, "partner"));
                          }});
        listed.push_back({"saved challenge day", [](std::string_view text) {
                              const auto json = engine::parseJson(text);
                              if (!json)
                                  return;
                              challenge::toJson(challenge::readDay(*json));
                              challenge::toJson(challenge::readMonth(*json));
                              challenge::readIdentity(engine::member(*json, "stage"));
                          }});
        listed.push_back({"deep link", [](std::string_view text) {
                              game();
                              if (const auto uri = DeeplinkUri::Parse(std::string(text))) {
                                  const DeeplinkAction action(uri->Action());
                                  readDeeplinkDocument(action.decodedAction);
                              }
                              const DeeplinkAction wrapped{std::string(text)};
                              readDeeplinkDocument(text);
                          }});
        listed.push_back({"notifications outbox", [](std::string_view text) {
                              if (auto outbox = readOutbox(text)) {
                                  outbox->takeDue(0);
                                  readOutbox(writeOutbox(*outbox));
                              }
                          }});
        listed.push_back({"ad knob", [](std::string_view text) {
                              game();
                              AdsManager rules;
                              rules.ReadFromText(std::string(text));
                          }});
        listed.push_back({"game events reply", [](std::string_view text) {
                              GameRun& run = game();
                              const auto json = engine::parseJson(text);
                              GameEventsManager* events = GameEventsManager::Instance();
                              if (!json || !events)
                                  return;
                              events->requestResponse(*json);
                              run.drive->frames(1);
                          }});
        listed.push_back({"saved game events", [](std::string_view text) {
                              const auto json = engine::parseJson(text);
                              if (!json || !json->is_array())
                                  return;
                              for (const engine::Json& stored : *json)
                                  if (const auto event = GameEventV2::deserialize(stored)) {
                                      event->getPhase();
                                      GameEventV2::deserialize(event->serialize());
                                  }
                          }});
        listed.push_back({"purchase report", [](std::string_view text) {
                              const auto json = engine::parseJson(text);
                              if (!json)
                                  return;
                              engine::HttpRequest request;
                              request.method = "POST";
                              purchaseReportRoute()(request, "/api/purchases", *json);
                          }});
        listed.push_back({"saved purchase", [](std::string_view text) {
                              if (auto purchase = PurchaseModel::parse(text)) {
                                  purchase->Credits();
                                  purchase->PurchaseScale();
                                  PurchaseModel::parse(purchase->ToString());
                              }
                          }});
        listed.push_back({"test store ledger", [](std::string_view text) { TestStore::parseLedger(text); }});
        return listed;
    }();
    return all;
}

} // namespace

/// The readers' names, in the order that the first byte of an input chooses them.
std::vector<std::string> fuzzReaderNames() {
    std::vector<std::string> names;
    for (const InputReader& reader : readers())
        names.push_back(reader.name);
    return names;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<InputReader>& all = readers();
    all[data[0] % all.size()].read(text);
    return 0;
}
