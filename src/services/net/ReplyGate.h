#pragma once

#include "engine/values/Json.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace quorvane::net {

/// What a field of a reply must be.
enum class FieldKind {
    Object,
    /// An array; `most` is the count of its entries.
    List,
    /// A string; `least` and `most` count its bytes.
    Text,
    /// An integer, or a string of one, from `least` to `most`.
    Whole,
    /// A finite number, or a string of one, from `least` to `most`.
    Number,
    Flag,
    /// A string (or an integer) of `least` to `most` printable ASCII characters, blanks among them but not
    /// blanks alone.
    Id,
};

/// What becomes of a reply whose field breaks its shape.
enum class Breach {
    /// The whole reply is refused: its request has failed, and nothing of it is kept.
    Refuse,
    /// A list keeps its first `most` entries; any other field is left out.
    Trim,
    /// The entry of the nearest list that holds the field is left out; outside a list, the field is.
    DropEntry,
    /// The field is left out, as if the server had not sent it.
    Omit,
};

/// One field that the game reads from a server's reply. `route` is the start of the path that the request was sent to
/// (the reply of "/api/users/p-42" answers "/api/users"); `field` is the path in the reply, members joined by dots and
/// each list's entries written `[]`: "user.awards[].amount". `example`, in JSON, is a value that the game takes there;
/// without one, the least value of the kind is.
struct ReplyField {
    std::string_view route, field;
    FieldKind kind;
    double least, most;
    Breach breach;
    std::string_view example = {};
};

/// Every field the game reads, with its limits. Fields that are not here pass as sent, within the limits below.
std::span<const ReplyField> replyFields();

/// Bounds on any reply, whatever its fields: values kept, nesting, and members of one object (each member's place is
/// looked up among those before it).
inline constexpr std::size_t kMostReplyValues = 200'000;
inline constexpr int kDeepestReply = 32;
inline constexpr std::size_t kMostReplyMembers = 4'096;

/// Reads a reply to a request sent to `path` (relative to the server, a query allowed), checked against the fields of
/// its route: the only way that a reply's body reaches the game. Nothing when the body is no JSON object, when it
/// passes a bound above, or when a field whose breach is Refuse breaks its shape. Logs one line for a reply that was
/// refused or trimmed. The values that are left out are never built, so the work is bounded by the limits and the
/// memory by the values kept.
std::optional<engine::Json> gateReply(std::string_view path, std::string_view body);

} // namespace quorvane::net
