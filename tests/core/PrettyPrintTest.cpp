/*
 * Compares the text rendered for JSON values with the exact text expected, one table row per
 * combination of value and options.
 */
#include "core/util/PrettyPrint.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using engine::Json;

TEST(PrettyPrintTest, RendersEachKindOfValue) {
    const struct {
        Json value;
        // With types set, 5 gains its type as a suffix while null gains none. A single line turns
        // each line break into a blank but keeps the tabs, so nested values still show one tab per
        // level.
        bool types, singleLine;
        std::string text;
    } cases[] = {
        {Json::array(), false, false, "[\n]"},
        {Json::array(), false, true, "[ ]"},
        {Json("x"), false, false, "\"x\""},
        {Json(5), true, false, "5 (int32)"},
        {Json(nullptr), true, false, "null"},
        {Json::array({Json::object()}), false, false, "[\n\t{\n\t}\n]"},
        {Json{{"a", 1}, {"b", {2}}}, false, false, "{\n\t\"a\" : 1,\n\t\"b\" : [\n\t\t2\n\t]\n}"},
        {Json{{"a", 1}, {"b", {2}}}, false, true, "{ \t\"a\" : 1, \t\"b\" : [ \t\t2 \t] }"},
    };
    for (const auto& example : cases)
        EXPECT_EQ(PrettyPrint::printJSON(example.value, example.types, example.singleLine), example.text)
            << example.value.dump();
}

} // namespace
