#pragma once

#include "engine/values/Json.h"

namespace WordSearch::Utilities {

/// The JSON text of a value: objects keep their order, texts are escaped. With addQuoteEscapes the whole text is
/// escaped again, so that it can stand inside a JSON string.
std::string ConvertToJsonString(const engine::Json& data, bool addQuoteEscapes = false);

} // namespace WordSearch::Utilities
