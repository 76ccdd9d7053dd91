/*
 * Computes digests and converts bytes to and from hexadecimal and Base64, and fetches random
 * bytes. MD5, SHA-1, SHA-512 and Base64 go through a table of OpenSSL functions that cryptoLibrary
 * fills on first use. SHA-256, the quick digest, hexadecimal and random bytes work without it, so
 * calling them does not load the library. Raw bytes travel in std::string, and the cryptographic
 * digests all end in toHex.
 */
#include "engine/values/Hash.h"

#include "engine/base/Library.h"
#include "engine/values/Crypto.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <fmt/format.h>
#include <openssl/crypto.h>
#include <stdexcept>
#include <sys/random.h>

namespace engine {
namespace {

// A writable string selects this overload and a view the read-only one below; the library and the
// hexadecimal output both want unsigned bytes.
unsigned char* hashBytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* hashBytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string digestHex(const EVP_MD* method, std::string_view bytes) {
    // The library writes straight into this string, so it must have the method's full digest size
    // beforehand.
    std::string digest(cryptoLibrary().digestSize(method), '\0');
    if (!cryptoLibrary().digest(bytes.data(), bytes.size(), hashBytesOf(digest), nullptr, method, nullptr))
        throw std::runtime_error("the system's cryptography library refused a digest");
    return toHex(digest);
}

// One constant for each round of sha256Block, picked by index, so order and values are both part
// of the algorithm.
constexpr std::array<std::uint32_t, 64> kSha256Rounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

/// Folds one block of 64 bytes into the state.
void sha256Block(std::array<std::uint32_t, 8>& state, const unsigned char* block) {
    std::array<std::uint32_t, 64> words{};
    // Bytes are read with the highest first, whatever the machine's own order. Widening each to 32
    // unsigned bits before the shift keeps a byte of 0x80 or more from overflowing a signed int.
    for (int at = 0; at < 16; ++at)
        words[at] = std::uint32_t(block[4 * at]) << 24 | std::uint32_t(block[4 * at + 1]) << 16 |
                    std::uint32_t(block[4 * at + 2]) << 8 | std::uint32_t(block[4 * at + 3]);
    // Each further word mixes four earlier ones, at distances 2, 7, 15 and 16, so they must be
    // filled in ascending order. Sums wrap at 32 bits, as the algorithm requires.
    for (int at = 16; at < 64; ++at) {
        const std::uint32_t before = words[at - 15], last = words[at - 2];
        words[at] = words[at - 16] + (std::rotr(before, 7) ^ std::rotr(before, 18) ^ (before >> 3)) + words[at - 7] +
                    (std::rotr(last, 17) ^ std::rotr(last, 19) ^ (last >> 10));
    }
    // These are copies: the state has to keep its old values until the rounds are over, when the
    // results are added to it.
    auto [a, b, c, d, e, f, g, h] = state;
    for (int at = 0; at < 64; ++at) {
        const std::uint32_t first = h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                                    kSha256Rounds[at] + words[at];
        const std::uint32_t second =
            (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The values move along by one place, starting from the end; in another order a value
        // would be overwritten before it was passed on.
        h = g;
        g = f;
        f = e;
        e = d + first;
        d = c;
        c = b;
        b = a;
        a = first + second;
    }
    const std::array<std::uint32_t, 8> added = {a, b, c, d, e, f, g, h};
    for (int at = 0; at < 8; ++at)
        state[at] += added[at];
}

} // namespace

// The table is built once, on the first call, and concurrent first calls wait for it. If building
// it throws, the table stays unset and the next call tries again.
const CryptoLibrary& cryptoLibrary() {
    static const CryptoLibrary functions = [] {
        // Static, so that it outlives this lambda: the pointers handed out lead into the loaded
        // library.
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
        // decltype takes the signature from the OpenSSL header without using the function itself,
        // so the program need not be linked against the library.
        decltype(&OPENSSL_init_crypto) init = nullptr;
        library.find(init, "OPENSSL_init_crypto");
        // Checked once after all the lookups and before the first call through any of the
        // pointers.
        if (!library.hasAll())
            throw std::runtime_error(library.name() + " is not the version that the game needs");
        // What we ask of it is built into it: reading the system's configuration for it would cost memory and time for
        // nothing. Said before its first use.
        init(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
        return found;
    }();
    return functions;
}

// Passing an earlier result as the start continues it: "b" started from the digest of "a" gives
// the digest of "ab". Empty input returns the start unchanged. This is a fast checksum, not a
// cryptographic digest.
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
    // Our own, because the saved data's checks and the art cache's names need it before the first frame, and the
    // cryptography library takes longer to open than all of those digests take.
    std::array<std::uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // The full blocks are folded in place; 100 bytes give one block of 64 and leave 36 for the
    // tail. Empty input has only the tail.
    const std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t at = 0; at < whole; at += 64)
        sha256Block(state, hashBytesOf(bytes.substr(at, 64)));
    // The rest, a one bit, zeros and the length in bits fill one block or two.
    std::array<unsigned char, 128> tail{};
    const std::size_t rest = bytes.size() - whole;
    std::ranges::copy(bytes.substr(whole), tail.begin());
    tail[rest] = 0x80;
    // The marker byte and the eight length bytes need nine bytes, so a rest of up to 55 fits one
    // block and 56 or more takes a second.
    const std::size_t tailBytes = rest < 56 ? 64 : 128;
    const std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
    // The length goes at the very end with its highest byte first: 100 bytes are 800 bits, which
    // end the block as 0x03 0x20.
    for (int at = 0; at < 8; ++at)
        tail[tailBytes - 1 - at] = static_cast<unsigned char>(bits >> (8 * at));
    for (std::size_t at = 0; at < tailBytes; at += 64)
        sha256Block(state, tail.data() + at);
    std::string digest;
    for (const std::uint32_t word : state)
        for (int shift = 24; shift >= 0; shift -= 8)
            digest.push_back(static_cast<char>(word >> shift));
    return toHex(digest);
}

std::string sha512Hex(std::string_view bytes) {
    return digestHex(cryptoLibrary().sha512(), bytes);
}

std::string toHex(std::string_view bytes) {
    // Unsigned bytes are printed as numbers of two lowercase digits, so 10 gives "0a"; plain chars
    // would not be taken as numbers from 0 to 255.
    return fmt::format("{:02x}", fmt::join(hashBytesOf(bytes), hashBytesOf(bytes) + bytes.size(), ""));
}

std::string toBase64(std::string_view bytes) {
    // Every three bytes, or the part of three left at the end, become four characters, and the
    // encoder also writes a closing zero byte. Four bytes need 8 + 1; the resize to the returned
    // length drops the extra one.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(cryptoLibrary().encodeBlock(hashBytesOf(text), hashBytesOf(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    const int size = cryptoLibrary().decodeBlock(hashBytesOf(bytes), hashBytesOf(text), static_cast<int>(text.size()));
    // The decoder counts padding as zero bytes: "TWE=" reports 3, of which 2 are real. It reports
    // failure as -1, which is below any padding count and so gives nothing.
    const int padding = text.ends_with("=") + text.ends_with("==");
    if (size < padding)
        return std::nullopt;
    bytes.resize(size - padding);
    return bytes;
}

std::string secureRandomBytes(std::size_t count) {
    // Straight from the kernel: a new player's key is made before the first frame, and needs no library for it.
    std::string bytes(count, '\0');
    for (std::size_t done = 0; done < count;) {
        // The kernel may deliver fewer bytes than asked, so the loop goes on from where it
        // stopped. A call interrupted by a signal adds nothing and is repeated; any other error
        // throws rather than return a partly filled string.
        const ssize_t got = ::getrandom(bytes.data() + done, count - done, 0);
        if (got < 0 && errno != EINTR)
            throw std::runtime_error("the system has no source of secure random bytes");
        done += got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    return bytes;
}

} // namespace engine
