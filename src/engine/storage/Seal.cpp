/*
 * Wraps a value in one of two forms, both tied to the name it is saved under. The plain form is a
 * checksum followed by the readable value; the encrypted form is nonce, tag and ciphertext in that
 * order. Reading either form gives nothing when the check fails, whereas a failed encryption
 * throws. Both directions of encryption share runCipher.
 */
#include "engine/storage/Seal.h"

#include "engine/values/Crypto.h"
#include "engine/values/Hash.h"

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Counted in hex characters, so it keeps 8 of the 32 bytes of the SHA-256. Changing this, or a
// size below, makes values already saved unreadable.
constexpr std::size_t kChecksumBytes = 16;
// The length GCM takes by default in OpenSSL, so runCipher need not set it.
constexpr std::size_t kNonceBytes = 12;
constexpr int kTagBytes = 16;

const unsigned char* sealBytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string sealChecksum(std::string_view name, std::string_view value) {
    // The zero byte marks where the name ends: without it, "ab" with "c" and "a" with "bc" would
    // give the same checksum.
    return sha256Hex(std::string(name).append(1, '\0').append(value)).substr(0, kChecksumBytes);
}

/// Encrypting fills the tag in; decrypting checks it.
std::optional<std::string> runCipher(bool encrypt, std::string_view key, std::string_view nonce, std::string_view name,
                                     std::string_view input, std::string& tag) {
    const CryptoLibrary& crypto = cryptoLibrary();
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> owner(crypto.newCipher(), crypto.freeCipher);
    EVP_CIPHER_CTX* cipher = owner.get();
    // GCM does not pad, so the output is as long as the input.
    std::string output(input.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int size = 0;
    // The chain stops at the first failure, and its order matters. The name goes in with no output
    // buffer, which authenticates it without encrypting it. Decryption must have the tag before
    // the final step, which checks it; encryption can fetch the tag only after that step.
    const bool done =
        cipher &&
        crypto.cipherInit(cipher, crypto.aes256Gcm(), nullptr, sealBytesOf(key), sealBytesOf(nonce), encrypt) &&
        crypto.cipherUpdate(cipher, nullptr, &size, sealBytesOf(name), static_cast<int>(name.size())) &&
        crypto.cipherUpdate(cipher, out, &size, sealBytesOf(input), static_cast<int>(input.size())) &&
        (encrypt || crypto.cipherControl(cipher, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data())) &&
        crypto.cipherFinal(cipher, out + size, &size) &&
        (!encrypt || crypto.cipherControl(cipher, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()));
    // Decrypted bytes exist before the tag is checked, so they are handed out only when every step
    // succeeded.
    return done ? std::optional(std::move(output)) : std::nullopt;
}

} // namespace

std::string withChecksum(std::string_view name, std::string_view value) {
    return sealChecksum(name, value).append(value);
}

std::optional<std::string> withoutChecksum(std::string_view name, std::string_view stored) {
    // The length is tested first because substr throws when it starts past the end. Exactly 16
    // characters can still be valid, with an empty value.
    if (stored.size() < kChecksumBytes || !stored.starts_with(sealChecksum(name, stored.substr(kChecksumBytes))))
        return std::nullopt;
    return std::string(stored.substr(kChecksumBytes));
}

std::string seal(std::string_view key, std::string_view name, std::string_view value) {
    // GCM loses its protection if a nonce repeats under one key, so each call draws a new one;
    // sealing the same value twice gives different bytes.
    const std::string nonce = secureRandomBytes(kNonceBytes);
    std::string tag(kTagBytes, '\0');
    const auto hidden = runCipher(true, key, nonce, name, value, tag);
    if (!hidden)
        throw std::runtime_error("the system's cryptography library refused to encrypt");
    // The 28 bytes in front make a value of 5 bytes 33 long.
    return nonce + tag + *hidden;
}

std::optional<std::string> unseal(std::string_view key, std::string_view name, std::string_view stored) {
    if (stored.size() < kNonceBytes + kTagBytes)
        return std::nullopt;
    std::string tag(stored.substr(kNonceBytes, kTagBytes));
    return runCipher(false, key, stored.substr(0, kNonceBytes), name, stored.substr(kNonceBytes + kTagBytes), tag);
}

void prepareSealing() {
    try {
        std::string tag(kTagBytes, '\0');
        // The result is dropped. The key and nonce still need their full lengths, because the
        // cipher reads them through bare pointers.
        runCipher(true, std::string(kSealKeyBytes, '\0'), std::string(kNonceBytes, '\0'), {}, {}, tag);
    } catch (const std::exception&) {
    }
}

} // namespace engine
