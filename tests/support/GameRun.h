#pragma once

#include "app/Application.h"
#include "desktop/ads/HouseAds.h"
#include "engine/host/Driver.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "support/Scratch.h"
#include "ui/ports/Offers.h"

#include <fmt/format.h>

#include <chrono>

/// The whole application in this process, on a virtual clock and a data folder of its own, played through a driver.
class GameRun {
public:
    using Item = engine::Driver::Item;

    /// Opens the saved data without starting the game, so that preferences and resources can be set first.
    void open() {
        close();
        if (options.dataDir.empty())
            options.dataDir = data.path;
        engine::mountProgramResources();
        host.emplace(engine::EngineSettings{options.dataDir, options.size.value_or(engine::Vec2(540, 960)),
                                            options.seed, calendar});
        drive.emplace(*host);
        log.listen();
        started = false;
    }

    /// Starts the game and runs until its first screen is up.
    void launch(std::string game = {}) {
        if (!game.empty())
            options.game = std::move(game);
        if (!host || started)
            open();
        started = true;
        // The desktop's ads cover the screen now and then; only the tests of ads want them. The setting is saved, so
        // it is set either way for a run on the data of another.
        engine::prefs().setBool(HouseAds::kNoFillSetting, !houseAds);
        if (!houseAds) {
            engine::prefs().setInt("seen_adscontrol", 1);
            engine::prefs().setInt("seen_freehint", 1);
        }
        if (!timedEvents)
            // The events take the device's clock for one set back, and stay off for the run.
            engine::prefs().setString("GameEventsTimeCheat", "9999-12-31T00:00:00.0000000");
        startApplication(options);
        if (!timedEvents)
            for (const OfferSlot slot : {OfferSlot::DailyBonus, OfferSlot::Review, OfferSlot::Email})
                setOffer(slot, {});
        drive->wait(2.5);
    }

    /// Closes the game as its window's close button does, and starts it again on the same data.
    void relaunch() { launch(); }

    void close() {
        drive.reset();
        host.reset();
    }

    std::vector<Item> see() const { return drive->see(); }

    /// The topmost reachable item with that text in any case, or else that node name; buttons come before labels.
    std::optional<Item> find(std::string_view name) const {
        std::optional<Item> best;
        for (Item& item : see())
            if (item.reachable && (!best || item.button || !best->button) &&
                (engine::equalsIgnoreCase(item.text, name) || item.path.ends_with(fmt::format("/{}", name))))
                best = std::move(item);
        return best;
    }

    /// Whether any visible text contains this.
    bool sees(std::string_view text) const {
        return std::ranges::any_of(see(), [&](const Item& item) { return engine::contains(item.text, text); });
    }

    /// Whether anything visible is part of a component of that class, such as a popup.
    bool showing(std::string_view component) const {
        return std::ranges::any_of(see(), [&](const Item& item) { return item.has(component); });
    }

    /// Waits until the item can be reached and has come to rest, and taps it. Throws when it never does.
    void tap(std::string_view name) {
        constexpr int kTries = 100;
        std::optional<Item> before;
        for (int i = 0; i < kTries; ++i, drive->frames(6)) {
            const auto item = find(name);
            if (item && before && glm::distance(item->rect.center(), before->rect.center()) < 2)
                return drive->tap(item->rect.center());
            before = item;
        }
        throw std::runtime_error(fmt::format("cannot tap \"{}\"; on screen:\n{}", name, describe()));
    }

    /// The least rectangle around the items, in window pixels.
    static engine::Rect around(const std::vector<Item>& items) {
        engine::Rect all{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
        for (const Item& item : items)
            all = {glm::min(all.min, item.rect.min), glm::max(all.max, item.rect.max)};
        return all;
    }

    /// Window pixels in a canvas unit.
    static float pixelsPerUnit() { return engine::screen::size().y / engine::screen::canvasSize().y; }

    std::string describe() const {
        std::string lines;
        for (const Item& item : see())
            lines += fmt::format("  {} \"{}\"{}\n", item.path, item.text, item.reachable ? "" : " (covered)");
        return lines;
    }

    void shot(const std::filesystem::path& file) { drive->shot(file); }

    /// Moves the virtual clock of the next start on, as time away from the game does; a day away crosses midnight, and
    /// the daily events roll over.
    void awayFor(std::chrono::milliseconds time) { calendar += time.count(); }

    /// The calendar time at which the virtual clock of the next start begins, in milliseconds since 1970 (UTC).
    std::int64_t calendar = kTestCalendar;
    /// Lets the desktop's ads fill: interstitials, videos, the banner and the automatic no-ads popup.
    bool houseAds = false;
    /// Lets the daily bonus, the rating prompt, the e-mail request and the weekend event offer themselves. They come
    /// over whatever a test plays once its clock or level has moved on; only the tests of those events want them.
    bool timedEvents = false;
    LaunchOptions options{.game = "Quillrush", .locale = "en-US", .seed = 1};
    ScratchFolder data;
    LogRecorder log;
    std::optional<engine::Engine> host;
    std::optional<engine::Driver> drive;

private:
    bool started = false;
};
