/*
 * Checks that a JsonBox behaves as a value: a copy shares nothing with its source, and a box that
 * was moved from or never filled reads as null.
 */
#include "engine/values/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::Json;
using engine::JsonBox;

namespace {

TEST(JsonBox, CopiesHaveValuesOfTheirOwnAndAnEmptyBoxReadsAsNull) {
    JsonBox box(Json{{"level", 3}});
    JsonBox copy = box;
    (*copy)["level"] = 4;
    EXPECT_EQ(*box, (Json{{"level", 3}})) << "changing a copy leaves the first box as it was";
    box = copy;
    (*copy)["level"] = 5;
    EXPECT_EQ((*box)["level"], 4) << "nor does changing the box that was assigned from";

    const JsonBox moved = std::move(box);
    EXPECT_EQ((*moved)["level"], 4);
    EXPECT_TRUE(box->is_null()) << "a box that was moved from reads as null";
    (*box)["again"] = true;
    EXPECT_EQ(*box, (Json{{"again", true}})) << "and takes a value again";

    const JsonBox fresh;
    EXPECT_TRUE(fresh->is_null());
    // An empty box can be copied like a full one, and the copy is null too.
    EXPECT_TRUE(JsonBox(fresh)->is_null());
}

} // namespace
