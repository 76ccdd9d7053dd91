#include "engine/values/Hash.h"

#include "engine/base/Library.h"
#include "engine/values/Crypto.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <stdexcept>

namespace engine {
namespace {

unsigned char* hashBytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* hashBytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string digestHex(const EVP_MD* method, std::string_view bytes) {
    std::string digest(cryptoLibrary().digestSize(method), '\0');
    if (!cryptoLibrary().digest(bytes.data(), bytes.size(), hashBytesOf(digest), nullptr, method, nullptr))
        throw std::runtime_error("the system's cryptography library refused a digest");
    return toHex(digest);
}

} // namespace

const CryptoLibrary& cryptoLibrary() {
    static const CryptoLibrary functions = [] {
        static Library library("libcrypto.so.3");
        if (!library)
            throw std::runtime_error("the game needs " + library.name() + ", which is not installed");
        CryptoLibrary found{};
        library.find(found.md5, "EVP_md5");
        library.find(found.sha1, "EVP_sha1");
        library.find(found.sha256, "EVP_sha256");
        library.find(found.sha512, "EVP_sha512");
        library.find(found.digestSize, "EVP_MD_get_size");
        library.find(found.digest, "EVP_Digest");
        library.find(found.encodeBlock, "EVP_EncodeBlock");
        library.find(found.decodeBlock, "EVP_DecodeBlock");
        library.find(found.randomBytes, "RAND_bytes");
        library.find(found.newCipher, "EVP_CIPHER_CTX_new");
        library.find(found.freeCipher, "EVP_CIPHER_CTX_free");
        library.find(found.cipherControl, "EVP_CIPHER_CTX_ctrl");
        library.find(found.cipherInit, "EVP_CipherInit_ex");
        library.find(found.cipherUpdate, "EVP_CipherUpdate");
        library.find(found.cipherFinal, "EVP_CipherFinal_ex");
        library.find(found.aes256Gcm, "EVP_aes_256_gcm");
        decltype(&OPENSSL_init_crypto) init = nullptr;
        library.find(init, "OPENSSL_init_crypto");
        if (!library.hasAll())
            throw std::runtime_error(library.name() + " is not the version that the game needs");
        // What we ask of it is built into it: reading the system's configuration for it would cost memory and time for
        // nothing. Said before its first use.
        init(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
        return found;
    }();
    return functions;
}

std::uint64_t quickDigest(std::string_view bytes, std::uint64_t from) {
    // FNV-1a.
    std::uint64_t digest = from;
    for (const char byte : bytes)
        digest = (digest ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    return digest;
}

std::string md5Hex(std::string_view bytes) {
    return digestHex(cryptoLibrary().md5(), bytes);
}

std::string sha1Hex(std::string_view bytes) {
    return digestHex(cryptoLibrary().sha1(), bytes);
}

std::string sha256Hex(std::string_view bytes) {
    return digestHex(cryptoLibrary().sha256(), bytes);
}

std::string sha512Hex(std::string_view bytes) {
    return digestHex(cryptoLibrary().sha512(), bytes);
}

std::string toHex(std::string_view bytes) {
    return fmt::format("{:02x}", fmt::join(hashBytesOf(bytes), hashBytesOf(bytes) + bytes.size(), ""));
}

std::string toBase64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(cryptoLibrary().encodeBlock(hashBytesOf(text), hashBytesOf(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    const int size = cryptoLibrary().decodeBlock(hashBytesOf(bytes), hashBytesOf(text), static_cast<int>(text.size()));
    const int padding = text.ends_with("=") + text.ends_with("==");
    if (size < padding)
        return std::nullopt;
    bytes.resize(size - padding);
    return bytes;
}

std::string secureRandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (cryptoLibrary().randomBytes(hashBytesOf(bytes), static_cast<int>(count)) != 1)
        throw std::runtime_error("the system has no source of secure random bytes");
    return bytes;
}

} // namespace engine
