#include "engine/host/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using engine::fitWindowSize;
using engine::Vec2;

TEST(WindowSize, AWishedSizeThatDoesNotFitShrinksKeepingItsShape) {
    struct Case {
        std::optional<Vec2> wished;
        Vec2 room, size;
    };
    for (const Case& test : {
             Case{Vec2(540, 960), Vec2(1920, 1200), Vec2(540, 960)},
             Case{Vec2(1080, 1920), Vec2(1920, 1200), Vec2(621, 1104)},
             Case{Vec2(2560, 720), Vec2(1920, 1200), Vec2(1766, 497)},
             Case{std::nullopt, Vec2(1920, 1200), Vec2(621, 1104)},
         }) {
        const Vec2 size = fitWindowSize(test.wished, test.room);
        EXPECT_EQ(size, test.size) << size.x << "x" << size.y;
        EXPECT_LE(size.y, test.room.y);
        EXPECT_LE(size.x, test.room.x);
    }
}

TEST(WindowRenderer, TheSoftwareRendererDrawsWhereNoGraphicsProcessorCanBeHadUnlessSdlIsToldOtherwise) {
    const std::filesystem::path devices = std::filesystem::temp_directory_path() / "window-renderer-devices";
    std::filesystem::remove_all(devices);
    std::filesystem::create_directories(devices);
    std::ofstream(devices / "card0").put('\0');
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto driver = saved("SDL_RENDER_DRIVER"), forced = saved("LIBGL_ALWAYS_SOFTWARE");
    const auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    struct Case {
        const char* driver;
        const char* forced;
        bool renderNode, software;
    };
    for (const Case& test : {
             Case{nullptr, nullptr, false, true},
             Case{nullptr, nullptr, true, false},
             Case{nullptr, "1", true, true},
             Case{nullptr, "0", true, false},
             Case{"opengl", nullptr, false, false},
             Case{"software", nullptr, true, true},
             Case{"", nullptr, false, true},
         }) {
        set("SDL_RENDER_DRIVER", test.driver);
        set("LIBGL_ALWAYS_SOFTWARE", test.forced);
        if (test.renderNode)
            std::ofstream(devices / "renderD128").put('\0');
        else
            std::filesystem::remove(devices / "renderD128");
        EXPECT_EQ(engine::softwareRendererChosen(devices), test.software)
            << (test.driver ? test.driver : "-") << " " << (test.forced ? test.forced : "-") << " " << test.renderNode;
    }
    set("SDL_RENDER_DRIVER", driver ? driver->c_str() : nullptr);
    set("LIBGL_ALWAYS_SOFTWARE", forced ? forced->c_str() : nullptr);
    std::filesystem::remove_all(devices);
}
