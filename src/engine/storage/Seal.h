#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Wraps a saved value so that any change to it, or its move under another name, shows when it is read.
namespace engine {

inline constexpr std::size_t kSealKeyBytes = 32;

/// Guards against damage only: the value stays readable.
std::string withChecksum(std::string_view name, std::string_view value);
std::optional<std::string> withoutChecksum(std::string_view name, std::string_view stored);

/// AES-256-GCM under a fresh nonce. The key must be kSealKeyBytes long.
std::string seal(std::string_view key, std::string_view name, std::string_view value);
std::optional<std::string> unseal(std::string_view key, std::string_view name, std::string_view stored);
/// Opens the cryptography library and readies its cipher, which takes a few milliseconds: called on a worker while
/// the saved data is read, so that the first seal or unseal finds both ready. Never throws; the first real use reports
/// what is missing.
void prepareSealing();

} // namespace engine
