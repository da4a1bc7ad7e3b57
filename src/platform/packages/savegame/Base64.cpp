/*
 * Turns bytes into Base64 text and back through two tables: the alphabet and its inverse, which is
 * built from it at compile time. Encoding packs three bytes into 24 bits and cuts them into four
 * symbols. Decoding first drops whitespace and refuses foreign characters, then checks the symbol
 * count, and only then rebuilds bytes one quartet at a time, so that last stage never meets a -1
 * in the inverse table.
 */
#include "platform/packages/savegame/Base64.h"

#include <array>

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    // -1 marks a character outside the alphabet; 0 cannot, because it is the value of 'A'.
    for (int& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<int, 256> kDecode = MakeDecodeTable();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole quartets: 4 bytes need (4 + 2) / 3 * 4 = 8 symbols.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the bits they do not fill stay zero: the single byte 0x4D
        // becomes "TQ==".
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool Base64::Decode(std::string_view text, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    std::string symbols;
    symbols.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSpace(c)) continue;
        // The cast matters where char is signed: a byte above 127 would otherwise be a negative
        // index.
        if (c != '=' && kDecode[static_cast<unsigned char>(c)] < 0) {
            error = "not Base64: character " + std::to_string(static_cast<unsigned char>(c)) + " at offset " +
                    std::to_string(i);
            return false;
        }
        symbols += c;
    }
    if (symbols.size() % 4 != 0) {
        error = "not Base64: " + std::to_string(symbols.size()) + " symbols, not a multiple of 4";
        return false;
    }
    out.reserve(symbols.size() / 4 * 3);
    for (std::size_t i = 0; i < symbols.size(); i += 4) {
        const bool last = i + 4 == symbols.size();
        int padding = 0;
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = symbols[i + k];
            if (c == '=') {
                // Padding only at the end of the last quartet, and at most two.
                if (!last || k < 2) {
                    error = "not Base64: padding in the middle of the text";
                    return false;
                }
                ++padding;
                // Padding still shifts in six zero bits, so the real bits end up at the top of the
                // 24 as in a full quartet.
                n <<= 6;
                continue;
            }
            if (padding > 0) {
                error = "not Base64: data after padding";
                return false;
            }
            n = (n << 6) | static_cast<std::uint32_t>(kDecode[static_cast<unsigned char>(c)]);
        }
        // Each '=' takes one byte off the three: "TQ==" gives n = 0x4D0000 and only 0x4D is
        // stored.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return true;
}

}  // namespace platform
