#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Digests, encodings and unguessable bytes. Strings here hold any bytes; hexadecimal is in lower case.
namespace engine {

std::string md5Hex(std::string_view bytes);
std::string sha1Hex(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);
std::string sha512Hex(std::string_view bytes);

/// A quick digest that tells apart what is kept on this machine, not a secret: the same bytes always give the same
/// number, and two different sources of art all but never do. Bytes may come in parts, each digest going on from the
/// one before.
inline constexpr std::uint64_t kQuickDigestStart = 0xcbf29ce484222325;
std::uint64_t quickDigest(std::string_view bytes, std::uint64_t from = kQuickDigestStart);

std::string toHex(std::string_view bytes);
std::string toBase64(std::string_view bytes);
std::optional<std::string> fromBase64(std::string_view text);

/// From the system's source of secrets, whatever the engine's seed.
std::string secureRandomBytes(std::size_t count);

} // namespace engine
