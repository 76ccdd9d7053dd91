#pragma once

#include "engine/values/Json.h"

namespace quorvane::net {

/// Escapes what a URI cannot hold. A part, such as one value of a query or one segment of a path, also has the
/// characters escaped that would end it.
std::string escapeUri(std::string_view text, bool part);

/// The path, "?" and the parameters as "key=value" joined by "&", in the object's order. A list is sent as its JSON, a
/// boolean as "True" or "False", and a blank as "+".
std::string withQuery(const std::string& path, const engine::Json& parameters);

} // namespace quorvane::net
