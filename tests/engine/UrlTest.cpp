#include "engine/net/Http.h"

#include <gtest/gtest.h>

using engine::parseUrl;

namespace {

TEST(Urls, ReadTheSchemeHostAndPathOfWebAddressesOnly) {
    const struct {
        const char* text;
        std::optional<engine::Url> parsed;
    } kCases[] = {
        {"http://example.test", engine::Url{"http", "example.test", "/"}},
        {"HTTPS://Example.test:8443/api/users/7?x=1&y=%2F#top",
         engine::Url{"https", "Example.test", "/api/users/7?x=1&y=%2F"}},
        {"http://player:secret@host.test/a", engine::Url{"http", "host.test", "/a"}},
        {"http://[::1]:8080/ping", engine::Url{"http", "[::1]", "/ping"}},
        {"http://in-process.invalid?platform=a", engine::Url{"http", "in-process.invalid", "/?platform=a"}},
        {"ftp://host.test/file", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"host.test/path", std::nullopt},
        {"http://", std::nullopt},
        {"http://host.test:99999/", std::nullopt},
        {"http://host.test:80a/", std::nullopt},
        {"http://[::1/", std::nullopt},
        {"http://host .test/", std::nullopt},
        {"http://host.test/a\nHost: other", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : kCases) {
        const auto parsed = parseUrl(text);
        ASSERT_EQ(parsed.has_value(), expected.has_value()) << text;
        if (parsed) {
            EXPECT_EQ(parsed->scheme, expected->scheme) << text;
            EXPECT_EQ(parsed->host, expected->host) << text;
            EXPECT_EQ(parsed->path, expected->path) << text;
        }
    }
    EXPECT_FALSE(parseUrl(std::string("http://host.test/\0a", 19)));
}

TEST(Urls, EscapeAllButUnreservedBytesAndUnescapeOnlyWholeEscapes) {
    EXPECT_EQ(engine::escapeUrl("a-Z_0.~ /?&=#+%ñ"), "a-Z_0.~%20%2F%3F%26%3D%23%2B%25%C3%B1");
    EXPECT_EQ(engine::unescapeUrl("a%20b%2fc%2Fd+e%zz%4"), "a b/c/d+e%zz%4");
    for (const std::string& text : std::vector<std::string>{"", "../..", "caña", std::string("\0\xff", 2)})
        EXPECT_EQ(engine::unescapeUrl(engine::escapeUrl(text)), text);
}

} // namespace
