#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Digests, encodings and unguessable bytes. Strings here hold any bytes; hexadecimal is in lower case.
namespace engine {

std::string md5Hex(std::string_view bytes);
std::string sha1Hex(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);
std::string sha512Hex(std::string_view bytes);

std::string toHex(std::string_view bytes);
std::string toBase64(std::string_view bytes);
std::optional<std::string> fromBase64(std::string_view text);

/// From the system's source of secrets, whatever the engine's seed.
std::string secureRandomBytes(std::size_t count);

} // namespace engine
