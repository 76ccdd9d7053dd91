/*
 * Prints a JSON value as indented text for people to read. A Printer walks the value recursively
 * and appends to one string, which printJSON then takes over.
 */
#include "core/util/PrettyPrint.h"

#include <nlohmann/json.hpp>

namespace {

const char* typeName(const engine::Json& value) {
    switch (engine::kindOf(value)) {
    case engine::JsonKind::Bool: return "bool";
    case engine::JsonKind::Int: return "int32";
    case engine::JsonKind::Decimal: return "decimal";
    case engine::JsonKind::Float: return "float";
    default: return "object";
    }
}

// Used for one value: render only appends, so a second call would add to the first one's text.
class Printer {
public:
    Printer(bool types, bool singleLine) : types(types), separator(singleLine ? " " : "\n") {}

    // The level is that of the value's own brackets; its entries stand one tab deeper. The opening
    // bracket is not indented, as the caller has already placed it.
    void render(const engine::Json& value, int level) {
        if (value.is_null()) {
            text += "null";
        } else if (value.is_array()) {
            text += "[";
            bool first = true;
            for (const engine::Json& element : value) {
                entryStart(first, level + 1);
                render(element, level + 1);
            }
            close(level, "]");
        } else if (value.is_object()) {
            text += "{";
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                entryStart(first, level + 1);
                // The key is wrapped as a JSON string so that it gets its quotes from the same
                // branch as other strings.
                render(engine::Json(key), level + 1);
                text += " : ";
                render(member, level + 1);
            }
            close(level, "}");
        } else if (value.is_string()) {
            text += '"' + value.get<std::string>() + '"';
        } else {
            text += engine::toText(value);
            if (types)
                text += std::string(" (") + typeName(value) + ")";
        }
    }

    std::string text;

private:
    // The comma goes before every entry but the first, so none is left after the last.
    void entryStart(bool& first, int level) {
        if (!first)
            text += ",";
        first = false;
        text += separator;
        text.append(static_cast<std::size_t>(level), '\t');
    }

    void close(int level, const char* bracket) {
        text += separator;
        text.append(static_cast<std::size_t>(level), '\t');
        text += bracket;
    }

    bool types;
    std::string separator;
};

} // namespace

std::string PrettyPrint::printJSON(const engine::Json& value, bool types, bool singleLineOutput) {
    Printer printer(types, singleLineOutput);
    printer.render(value, 0);
    // A member is not moved on return by itself, so without the move the whole text would be
    // copied.
    return std::move(printer.text);
}
