#pragma once

// The JSON library, less its "_json" string literal, which nothing here uses: the literal is an inline function that
// parses its text, so that each unit that includes the library would instantiate the library's whole parser at its
// end, most of a second a unit, whether it parses or not. Its definition is made a template that nothing instantiates;
// text is parsed by parseJson, in one unit. Every unit takes this header precompiled, before its own includes, so that
// its own include of <nlohmann/json.hpp> finds the library already there.
#define JSON_USE_GLOBAL_UDLS 0
// clang-format off
#define _json _json_unused(const char*, std::size_t); template <class> nlohmann::json unusedJsonLiteral
// clang-format on
#include <nlohmann/json.hpp>
#undef _json
