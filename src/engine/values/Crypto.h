#pragma once

#include <openssl/evp.h>
#include <openssl/rand.h>

/// The system's cryptography library, opened at its first use rather than linked: it is large, and everything linked is
/// loaded and bound before the first line of the program, while the window waits for nothing of it.
namespace engine {

struct CryptoLibrary {
    decltype(&EVP_md5) md5;
    decltype(&EVP_sha1) sha1;
    decltype(&EVP_sha256) sha256;
    decltype(&EVP_sha512) sha512;
    decltype(&EVP_MD_get_size) digestSize;
    decltype(&EVP_Digest) digest;
    decltype(&EVP_EncodeBlock) encodeBlock;
    decltype(&EVP_DecodeBlock) decodeBlock;
    decltype(&RAND_bytes) randomBytes;
    decltype(&EVP_CIPHER_CTX_new) newCipher;
    decltype(&EVP_CIPHER_CTX_free) freeCipher;
    decltype(&EVP_CIPHER_CTX_ctrl) cipherControl;
    decltype(&EVP_CipherInit_ex) cipherInit;
    decltype(&EVP_CipherUpdate) cipherUpdate;
    decltype(&EVP_CipherFinal_ex) cipherFinal;
    decltype(&EVP_aes_256_gcm) aes256Gcm;
};

/// Opened at the first call, from any thread; throws, with a line for the player, where it cannot be had.
const CryptoLibrary& cryptoLibrary();

} // namespace engine
