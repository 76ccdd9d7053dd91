#include "core/text/WordSpelling.h"

#include "engine/values/Text.h"

namespace words {
namespace {

constexpr unsigned char kLatinEnye = 0xD1;

/// A capital letter of western Europe without its accent; the letter itself when it has none to drop.
char32_t plainCapital(char32_t capital) {
    switch (capital) {
    case U'Á':
    case U'À':
    case U'Â':
    case U'Ä': return U'A';
    case U'É':
    case U'È':
    case U'Ê':
    case U'Ë': return U'E';
    case U'Í':
    case U'Ì':
    case U'Î':
    case U'Ï': return U'I';
    case U'Ó':
    case U'Ò':
    case U'Ô':
    case U'Ö': return U'O';
    case U'Ú':
    case U'Ù':
    case U'Û':
    case U'Ü': return U'U';
    default: return capital;
    }
}

bool continues(std::string_view text, std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

} // namespace

std::string normalWord(std::string_view text) {
    std::string word;
    word.reserve(text.size() + 2);
    std::size_t start = 0;
    const auto flush = [&](std::size_t end) {
        for (const char32_t character : engine::decode(text.substr(start, end - start)))
            word += engine::encode(plainCapital(engine::toUpper(character)));
    };
    for (std::size_t at = 0; at < text.size(); ++at)
        // The one-byte Ñ is no start of a UTF-8 character, since nothing continues it.
        if (static_cast<unsigned char>(text[at]) == kLatinEnye && !continues(text, at + 1)) {
            flush(at);
            word += "Ñ";
            start = at + 1;
        }
    flush(text.size());
    return word;
}

} // namespace words
