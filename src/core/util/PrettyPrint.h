#pragma once

#include "engine/values/Json.h"

/// Turns a tree of values into text for logs and debug panels. The text is not meant to be parsed.
class PrettyPrint {
public:
    static std::string printJSON(const engine::Json& value, bool types = false, bool singleLineOutput = false);
};
