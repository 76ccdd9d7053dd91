#include "engine/values/Hash.h"
#include "engine/values/Crypto.h"

#include <gtest/gtest.h>

namespace {

/// The cryptography library's own digest, to hold ours to.
std::string librarySha256(std::string_view bytes) {
    const engine::CryptoLibrary& crypto = engine::cryptoLibrary();
    std::string digest(crypto.digestSize(crypto.sha256()), '\0');
    crypto.digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(digest.data()), nullptr, crypto.sha256(),
                  nullptr);
    return engine::toHex(digest);
}

TEST(Hash, Sha256IsTheStandardDigestAtEveryLengthAroundItsBlocks) {
    EXPECT_EQ(engine::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Every length up to three blocks, so that the padding falls in one block, in two, and at each edge; bytes of every
    // value, the high ones included.
    std::string bytes;
    for (int length = 0; length <= 200; ++length) {
        EXPECT_EQ(engine::sha256Hex(bytes), librarySha256(bytes)) << length << " bytes";
        bytes.push_back(static_cast<char>(length * 37 + 200));
    }
    const std::string large(100000, '\xff');
    EXPECT_EQ(engine::sha256Hex(large), librarySha256(large));
}

TEST(Hash, SecureRandomBytesComeInTheCountAskedAndDoNotRepeat) {
    EXPECT_EQ(engine::secureRandomBytes(0), "");
    EXPECT_EQ(engine::secureRandomBytes(100000).size(), 100000u);
    EXPECT_NE(engine::secureRandomBytes(32), engine::secureRandomBytes(32));
}

} // namespace
