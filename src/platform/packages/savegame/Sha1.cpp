/*
 * Turns a message, given in pieces of whatever length, into a 20-byte digest. Update gathers bytes
 * in a buffer and has Compress mix each full block into the five state words; Final pads what
 * remains and writes the words out. An object serves one message: Final resets nothing, so it is
 * called once and last.
 */
#include "platform/packages/savegame/Sha1.h"

namespace platform {
namespace {

std::uint32_t Rotl(std::uint32_t x, int n) {
    // Needs n from 1 to 31, since shifting a 32-bit value by 32 is undefined.
    return (x << n) | (x >> (32 - n));
}

}  // namespace

Sha1::Sha1() : _state{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u} {}

void Sha1::Update(std::span<const std::uint8_t> bytes) {
    _length += bytes.size();
    for (std::uint8_t byte : bytes) {
        _buffer[_buffered++] = byte;
        if (_buffered == kBlockSize) {
            Compress(_buffer.data());
            _buffered = 0;
        }
    }
}

Sha1::Digest Sha1::Final() {
    const std::uint64_t bits = _length * 8;
    _buffer[_buffered++] = 0x80;
    // The length takes the block's last 8 bytes. With 55 bytes waiting, the marker makes 56 and
    // all fits; with 56 it makes 57, so this block is zero-filled and the length goes into
    // another.
    if (_buffered > kBlockSize - 8) {
        while (_buffered < kBlockSize)
            _buffer[_buffered++] = 0;
        Compress(_buffer.data());
        _buffered = 0;
    }
    while (_buffered < kBlockSize - 8)
        _buffer[_buffered++] = 0;
    for (int i = 7; i >= 0; --i)
        _buffer[_buffered++] = static_cast<std::uint8_t>(bits >> (8 * i));
    Compress(_buffer.data());
    Digest digest;
    for (std::size_t i = 0; i < 5; ++i) {
        for (std::size_t k = 0; k < 4; ++k)
            digest[i * 4 + k] = static_cast<std::uint8_t>(_state[i] >> (24 - 8 * k));
    }
    return digest;
}

Sha1::Digest Sha1::Hash(std::span<const std::uint8_t> bytes) {
    Sha1 sha;
    sha.Update(bytes);
    return sha.Final();
}

void Sha1::Compress(const std::uint8_t* block) {
    std::uint32_t w[80];
    for (int t = 0; t < 16; ++t) {
        w[t] = (std::uint32_t{block[t * 4]} << 24) | (std::uint32_t{block[t * 4 + 1]} << 16) |
               (std::uint32_t{block[t * 4 + 2]} << 8) | std::uint32_t{block[t * 4 + 3]};
    }
    for (int t = 16; t < 80; ++t)
        w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    std::uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3], e = _state[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const std::uint32_t temp = Rotl(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = temp;
    }
    // Added rather than assigned, so the digest depends on every earlier block too.
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
    _state[4] += e;
}

}  // namespace platform
