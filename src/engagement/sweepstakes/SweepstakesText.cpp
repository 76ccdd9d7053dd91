#include "engagement/sweepstakes/SweepstakesText.h"

#include "engine/storage/Files.h"
#include "engine/values/Hash.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace quorvane::sweepstakes {
namespace {

void writeText(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    out += '"';
}

void writeNumber(std::string& out, double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        out += std::to_string(static_cast<std::int64_t>(value));
        return;
    }
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

void write(std::string& out, const engine::Json& value) {
    switch (value.type()) {
    case engine::Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!std::exchange(first, false))
                out += ',';
            writeText(out, key);
            out += ':';
            write(out, member);
        }
        out += '}';
        break;
    }
    case engine::Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const engine::Json& element : value) {
            if (!std::exchange(first, false))
                out += ',';
            write(out, element);
        }
        out += ']';
        break;
    }
    case engine::Json::value_t::string: writeText(out, value.get<std::string>()); break;
    case engine::Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
    case engine::Json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); break;
    case engine::Json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); break;
    case engine::Json::value_t::number_float: writeNumber(out, value.get<double>()); break;
    default: out += "null";
    }
}

/// The UTF-8 characters of a text, each as its bytes.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string fileBytes(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = engine::readFile(path);
    if (!bytes)
        throw std::invalid_argument("File not found. (Parameter 'path')");
    return *bytes;
}

std::string trimmedText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool isAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

std::uint64_t secureNumber() {
    const std::string bytes = engine::secureRandomBytes(8);
    std::uint64_t number = 0;
    for (const char b : bytes)
        number = number << 8 | static_cast<unsigned char>(b);
    return number;
}

} // namespace

std::string compactJson(const engine::Json& value) {
    std::string out;
    write(out, value);
    return out;
}

std::string HashUtil::MD5(const std::string& bytes) {
    return engine::md5Hex(bytes);
}
std::string HashUtil::SHA1(const std::string& bytes) {
    return engine::sha1Hex(bytes);
}
std::string HashUtil::SHA256(const std::string& bytes) {
    return engine::sha256Hex(bytes);
}
std::string HashUtil::SHA512(const std::string& bytes) {
    return engine::sha512Hex(bytes);
}
std::string HashUtil::MD5File(const std::filesystem::path& path) {
    return MD5(fileBytes(path));
}
std::string HashUtil::SHA1File(const std::filesystem::path& path) {
    return SHA1(fileBytes(path));
}
std::string HashUtil::SHA256File(const std::filesystem::path& path) {
    return SHA256(fileBytes(path));
}
std::string HashUtil::SHA512File(const std::filesystem::path& path) {
    return SHA512(fileBytes(path));
}
std::string HashUtil::ToHex(const std::string& bytes) {
    return engine::toHex(bytes);
}

std::string StringUtil::ReverseString(const std::string& text) {
    std::vector<std::string> chars = characters(text);
    std::string out;
    for (auto it = chars.rbegin(); it != chars.rend(); ++it)
        out += *it;
    return out;
}

bool StringUtil::IsJson(const std::string& text) {
    const std::string t = trimmedText(text);
    return (t.starts_with('{') && t.ends_with('}')) || (t.starts_with('[') && t.ends_with(']'));
}

bool StringUtil::IsPlist(const std::string& text) {
    const std::string t = trimmedText(text);
    return t.size() > std::string("<?xml</plist>").size() && t.starts_with("<?xml") && t.ends_with("</plist>");
}

std::string StringUtil::UpperFirst(const std::string& text) {
    std::string out = text;
    if (!out.empty())
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string StringUtil::LowerFirst(const std::string& text) {
    std::string out = text;
    if (!out.empty())
        out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

std::string StringUtil::ToCamelCase(const std::string& text, bool capitalized) {
    std::string out;
    bool upper = capitalized;
    for (const char c : text) {
        if (c == '-' || c == '_') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

std::string StringUtil::SplitCamelCase(const std::string& text, const std::string& separator) {
    std::string out;
    bool droppedBefore = false;
    char previousKept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isAlnum(c)) {
            droppedBefore = true;
            continue;
        }
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        const bool previousUpper = previousKept && std::isupper(static_cast<unsigned char>(previousKept));
        if (i > 0 && !out.empty() && (droppedBefore || (upper && !previousUpper)))
            out += separator;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        previousKept = c;
        droppedBefore = false;
    }
    return out;
}

bool StringUtil::IsDigitsOnly(const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string Security::RequestId() {
    const long long number = static_cast<long long>(secureNumber() % 20000001) - 10000000;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Today's local midnight in 100-nanosecond ticks since the year 1.
    constexpr long long kTicksPerDay = 864000000000LL;
    constexpr long long kDaysFromYearOneTo1970 = 719162;
    std::tm midnight = local;
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    const long long days = static_cast<long long>(timegm(&midnight)) / 86400 + kDaysFromYearOneTo1970;
    const std::string text =
        fmt::format("{}{}{:02}/{:02}/{:04} {:02}:{:02}:{:02}", number, days * kTicksPerDay, local.tm_mon + 1,
                    local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return HashUtil::MD5(text).substr(0, secureNumber() % 2 == 0 ? 13 : 14);
}

int Security::Seed() {
    return static_cast<int>(1 + secureNumber() % 99999998);
}

std::int64_t Security::UnixTimestamp() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return static_cast<std::int32_t>(seconds);
}

std::string Security::Sign(const std::vector<std::string>& signParams, const engine::Json* payload) {
    std::string reversed;
    for (const std::string& parameter : signParams)
        reversed += StringUtil::ReverseString(parameter);
    const std::string payloadText = payload ? compactJson(*payload) : "empty";
    return HashUtil::SHA512(reversed + HashUtil::SHA512(payloadText) + reversed);
}

} // namespace quorvane::sweepstakes
