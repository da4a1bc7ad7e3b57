/*
 * Encrypts and decrypts one 32-byte block in place, with round keys expanded once in the
 * constructor. A block is loaded into a state of four rows and eight columns, gets the first round
 * key, passes through thirteen full rounds and a last one without the column mix, and is stored
 * back. Decryption applies the inverse steps in reverse order with the same round keys. The
 * substitution tables are computed at compile time from the field arithmetic.
 */
#include "platform/packages/savegame/Rijndael.h"

namespace platform {
namespace {

// GF(2^8) arithmetic modulo x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t Xtime(std::uint8_t x) {
    // Multiplies by x. A bit shifted out of the byte is reduced by the polynomial, so 0x80 becomes
    // 0x1B.
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0));
}

// Adds up (by XOR) a times each power of x whose bit is set in b: 0x57 times 0x03 is 0x57 ^ 0xAE =
// 0xF9.
constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a = Xtime(a);
        b >>= 1;
    }
    return product;
}

constexpr std::uint8_t Rotl8(std::uint8_t x, int n) {
    return static_cast<std::uint8_t>((x << n) | (x >> (8 - n)));
}

struct SBoxes {
    std::array<std::uint8_t, 256> forward{};
    std::array<std::uint8_t, 256> inverse{};
};

// The S-box: the multiplicative inverse followed by the affine map with constant 0x63. Walks the field
// by powers of 3 (p) and of its inverse (q), so q is the inverse of p at every step.
constexpr SBoxes MakeSBoxes() {
    SBoxes boxes;
    std::uint8_t p = 1, q = 1;
    do {
        // p times 3 is p plus p times 2, and addition in the field is XOR.
        p = static_cast<std::uint8_t>(p ^ Xtime(p));
        // These shifts and the conditional 0x09 divide q by 3: from 1 it goes through 0x03, 0x0F
        // and 0xFF to 0xF6, and 3 times 0xF6 is 1 in the field.
        q = static_cast<std::uint8_t>(q ^ (q << 1));
        q = static_cast<std::uint8_t>(q ^ (q << 2));
        q = static_cast<std::uint8_t>(q ^ (q << 4));
        if (q & 0x80) q ^= 0x09;
        const std::uint8_t s = q ^ Rotl8(q, 1) ^ Rotl8(q, 2) ^ Rotl8(q, 3) ^ Rotl8(q, 4) ^ 0x63;
        boxes.forward[p] = s;
    } while (p != 1);
    // Zero has no inverse and the powers of 3 never reach it, so its entry is the affine constant
    // alone. It must be set before the inverse table is filled from this one.
    boxes.forward[0] = 0x63;
    for (int i = 0; i < 256; ++i)
        boxes.inverse[boxes.forward[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(i);
    return boxes;
}
constexpr SBoxes kBoxes = MakeSBoxes();

// Row r of the 256-bit-block state shifts left by kShift[r] columns.
constexpr int kShift[4] = {0, 1, 3, 4};

using StateArray = std::array<std::array<std::uint8_t, 8>, 4>;  // [row][column]

// The state is filled column by column: byte 5 of the block goes to row 1, column 1.
StateArray Load(const Rijndael::Block& block) {
    StateArray s;
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 4; ++r)
            s[r][c] = block[static_cast<std::size_t>(r + 4 * c)];
    }
    return s;
}

void StoreState(const StateArray& s, Rijndael::Block& block) {
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 4; ++r)
            block[static_cast<std::size_t>(r + 4 * c)] = s[r][c];
    }
}

template <std::size_t N>
void AddRoundKey(StateArray& s, const std::array<std::uint32_t, N>& keys, int round) {
    for (int c = 0; c < 8; ++c) {
        const std::uint32_t word = keys[static_cast<std::size_t>(round * 8 + c)];
        // The top byte of a key word belongs to row 0, matching the order in which the constructor
        // packs key bytes.
        for (int r = 0; r < 4; ++r)
            s[r][c] ^= static_cast<std::uint8_t>(word >> (24 - 8 * r));
    }
}

void SubBytes(StateArray& s, const std::array<std::uint8_t, 256>& box) {
    for (auto& row : s) {
        for (auto& byte : row)
            byte = box[byte];
    }
}

void ShiftRows(StateArray& s, bool inverse) {
    for (int r = 1; r < 4; ++r) {
        // Works from a copy, as the row is overwritten while it is still being read.
        std::array<std::uint8_t, 8> row = s[r];
        for (int c = 0; c < 8; ++c) {
            // Row 2 column 6 takes column (6 + 3) % 8 = 1 when encrypting. The inverse adds 8
            // first so the remainder cannot be negative.
            const int from = inverse ? (c - kShift[r] + 8) % 8 : (c + kShift[r]) % 8;
            s[r][c] = row[static_cast<std::size_t>(from)];
        }
    }
}

void MixColumns(StateArray& s, bool inverse) {
    // The first row of the mixing matrix; each row below is the one above rotated right by one
    // place. The second set of factors is the inverse matrix.
    const std::uint8_t m0 = inverse ? 0x0E : 0x02, m1 = inverse ? 0x0B : 0x03, m2 = inverse ? 0x0D : 0x01,
                       m3 = inverse ? 0x09 : 0x01;
    for (int c = 0; c < 8; ++c) {
        const std::uint8_t a0 = s[0][c], a1 = s[1][c], a2 = s[2][c], a3 = s[3][c];
        s[0][c] = Multiply(a0, m0) ^ Multiply(a1, m1) ^ Multiply(a2, m2) ^ Multiply(a3, m3);
        s[1][c] = Multiply(a0, m3) ^ Multiply(a1, m0) ^ Multiply(a2, m1) ^ Multiply(a3, m2);
        s[2][c] = Multiply(a0, m2) ^ Multiply(a1, m3) ^ Multiply(a2, m0) ^ Multiply(a3, m1);
        s[3][c] = Multiply(a0, m1) ^ Multiply(a1, m2) ^ Multiply(a2, m3) ^ Multiply(a3, m0);
    }
}

std::uint32_t SubWord(std::uint32_t w) {
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i)
        out |= std::uint32_t{kBoxes.forward[(w >> (8 * i)) & 0xFF]} << (8 * i);
    return out;
}

}  // namespace

Rijndael::Rijndael(std::span<const std::uint8_t> key) {
    constexpr int nk = 8;
    for (int i = 0; i < nk; ++i) {
        const std::size_t k = static_cast<std::size_t>(4 * i);
        _roundKeys[static_cast<std::size_t>(i)] =
            (std::uint32_t{key[k]} << 24) | (std::uint32_t{key[k + 1]} << 16) |
            (std::uint32_t{key[k + 2]} << 8) | std::uint32_t{key[k + 3]};
    }
    std::uint8_t rcon = 1;
    // The first eight words are the key itself. Each later one is the word eight places back XORed
    // with the previous word, which is transformed at every fourth word.
    for (std::size_t i = nk; i < _roundKeys.size(); ++i) {
        std::uint32_t temp = _roundKeys[i - 1];
        if (i % nk == 0) {
            // Rotates left by one byte before substituting, so 0x01020304 becomes 0x02030401. The
            // round constant goes into the top byte and doubles in the field each time.
            temp = SubWord((temp << 8) | (temp >> 24)) ^ (std::uint32_t{rcon} << 24);
            rcon = Xtime(rcon);
        } else if (i % nk == 4) {
            temp = SubWord(temp);
        }
        _roundKeys[i] = _roundKeys[i - nk] ^ temp;
    }
}

void Rijndael::EncryptBlock(Block& block) const {
    StateArray s = Load(block);
    AddRoundKey(s, _roundKeys, 0);
    for (int round = 1; round < kRounds; ++round) {
        SubBytes(s, kBoxes.forward);
        ShiftRows(s, false);
        MixColumns(s, false);
        AddRoundKey(s, _roundKeys, round);
    }
    // The last round leaves out MixColumns, so decryption starts without undoing one.
    SubBytes(s, kBoxes.forward);
    ShiftRows(s, false);
    AddRoundKey(s, _roundKeys, kRounds);
    StoreState(s, block);
}

void Rijndael::DecryptBlock(Block& block) const {
    StateArray s = Load(block);
    AddRoundKey(s, _roundKeys, kRounds);
    for (int round = kRounds - 1; round > 0; --round) {
        ShiftRows(s, true);
        SubBytes(s, kBoxes.inverse);
        AddRoundKey(s, _roundKeys, round);
        // Encryption mixes before it adds the key, so here the key comes off first; swapping the
        // two calls would need transformed round keys.
        MixColumns(s, true);
    }
    ShiftRows(s, true);
    SubBytes(s, kBoxes.inverse);
    AddRoundKey(s, _roundKeys, 0);
    StoreState(s, block);
}

}  // namespace platform
