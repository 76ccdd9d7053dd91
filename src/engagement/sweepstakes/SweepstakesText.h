#pragma once

#include "engine/values/Json.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::sweepstakes {

/// The compact JSON text that is both signed and sent: no white space, members in insertion order, only the seven
/// escapes (\" \\ \b \f \n \r \t), every other character as it stands (non-ASCII included), whole numbers without a
/// fraction.
std::string compactJson(const engine::Json& value);

/// Digests in lower-case hex.
class HashUtil {
public:
    static std::string ToByte(const std::string& text) { return text; }
    static std::string MD5(const std::string& bytes);
    static std::string SHA1(const std::string& bytes);
    static std::string SHA256(const std::string& bytes);
    static std::string SHA512(const std::string& bytes);
    /// Throw std::invalid_argument "File not found." (parameter "path") when the file is missing.
    static std::string MD5File(const std::filesystem::path& path);
    static std::string SHA1File(const std::filesystem::path& path);
    static std::string SHA256File(const std::filesystem::path& path);
    static std::string SHA512File(const std::filesystem::path& path);
    static std::string ToHex(const std::string& bytes);
};

/// Texts, by UTF-8 character.
class StringUtil {
public:
    static std::string ReverseString(const std::string& text);
    static bool IsJson(const std::string& text);
    static bool IsPlist(const std::string& text);
    static std::string UpperFirst(const std::string& text);
    static std::string LowerFirst(const std::string& text);
    static std::string ToCamelCase(const std::string& text, bool capitalized = false);
    static std::string SplitCamelCase(const std::string& text, const std::string& separator);
    static std::string ToDashed(const std::string& text) { return SplitCamelCase(text, "-"); }
    static std::string ToUnderscore(const std::string& text) { return SplitCamelCase(text, "_"); }
    static bool IsDigitsOnly(const std::string& text);
};

/// The request's id, seed, time and signature.
class Security {
public:
    static std::string RequestId();
    static int Seed();
    static std::int64_t UnixTimestamp();
    /// SHA-512 of R + SHA-512(payload text, or "empty") + R, where R is every parameter reversed, in order.
    static std::string Sign(const std::vector<std::string>& signParams, const engine::Json* payload);
};

} // namespace quorvane::sweepstakes
