#include "engine/values/Hash.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace engine {
namespace {

/// What we ask of the cryptography library is built into it: reading the system's configuration for it, at its first
/// use in a start, would cost memory and time for nothing. Set before the first use, wherever that comes.
[[maybe_unused]] const bool kNoSystemConfiguration = OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr) == 1;

unsigned char* bytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string digestHex(const EVP_MD* method, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(method), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), bytesOf(digest), nullptr, method, nullptr))
        throw std::runtime_error("the system's cryptography library refused a digest");
    return toHex(digest);
}

} // namespace

std::uint64_t quickDigest(std::string_view bytes, std::uint64_t from) {
    // FNV-1a.
    std::uint64_t digest = from;
    for (const char byte : bytes)
        digest = (digest ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    return digest;
}

std::string md5Hex(std::string_view bytes) {
    return digestHex(EVP_md5(), bytes);
}

std::string sha1Hex(std::string_view bytes) {
    return digestHex(EVP_sha1(), bytes);
}

std::string sha256Hex(std::string_view bytes) {
    return digestHex(EVP_sha256(), bytes);
}

std::string sha512Hex(std::string_view bytes) {
    return digestHex(EVP_sha512(), bytes);
}

std::string toHex(std::string_view bytes) {
    return fmt::format("{:02x}", fmt::join(bytesOf(bytes), bytesOf(bytes) + bytes.size(), ""));
}

std::string toBase64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(bytesOf(text), bytesOf(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    const int size = EVP_DecodeBlock(bytesOf(bytes), bytesOf(text), static_cast<int>(text.size()));
    const int padding = text.ends_with("=") + text.ends_with("==");
    if (size < padding)
        return std::nullopt;
    bytes.resize(size - padding);
    return bytes;
}

std::string secureRandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(bytesOf(bytes), static_cast<int>(count)) != 1)
        throw std::runtime_error("the system has no source of secure random bytes");
    return bytes;
}

} // namespace engine
