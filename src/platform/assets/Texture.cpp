/*
 * Turns PNG bytes into RGBA pixels through checks that go from cheap to costly: signature, chunk
 * walk, header, size limit, then the full decode by stb_image. Each failing step writes its own
 * message and returns before the pixels are stored.
 */
#include "platform/assets/Texture.h"

#include <atomic>
#include <cstring>
#include <string>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace platform {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Atomic, so textures constructed on different threads still get different numbers.
std::atomic<std::uint64_t> nextSerial{1};

// PNG stores its lengths with the highest byte first: 00 00 01 02 reads as 258. Each shifted byte
// is widened first, so the shift by 24 stays unsigned.
std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A file cut short is the commonest damage; said plainly, with the chunk it ends in.
std::string CutShort(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Expects the signature to have been checked already, and starts at the first chunk after it.
    std::size_t at = sizeof kPngSignature;
    while (at + 8 <= bytes.size()) {
        // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum, hence the 12. A
        // 13-byte IHDR at offset 8 puts the next chunk at 33. The 64-bit length keeps a huge
        // claimed value from wrapping the sum.
        const std::uint64_t length = BigEndian(data + at);
        const std::string type(bytes.substr(at + 4, 4));
        if (at + 12 + length > bytes.size())
            return "cut short: the file ends inside its \"" + type + "\" chunk";
        // An empty result means the file is whole; bytes after IEND are not looked at.
        if (type == "IEND") return {};
        at += 12 + length;
    }
    return "cut short: the file ends before its \"IEND\" chunk";
}

// stb_image's reasons are terse ("bad dist"); say which part of the file they are about.
std::string Damage(const char* reason) {
    const std::string_view r = reason ? reason : "";
    for (std::string_view header : {"first not IHDR", "multiple IHDR", "bad IHDR len", "0-pixel image", "invalid width",
                                    "bad ctype", "bad comp method", "bad filter method", "bad interlace method",
                                    "1/2/4/8/16-bit only"}) {
        if (r == header) return "damaged PNG: its header is invalid (" + std::string(r) + ")";
    }
    for (std::string_view pixels : {"no IDAT", "bad zlib header", "bad codelengths", "bad huffman code", "bad dist",
                                    "bad sizes", "invalid filter", "bad compression", "unexpected end",
                                    "outofdata", "output buffer limit", "not enough pixels"}) {
        if (r == pixels) return "damaged PNG: its pixel data is corrupt (" + std::string(r) + ")";
    }
    return "damaged PNG: " + std::string(r);
}

}  // namespace

Texture::Texture() : _serial(nextSerial.fetch_add(1)) {}

bool Texture::Decode(std::string_view bytes, std::string& error) {
    // Cleared before any check, so a failed decode does not leave an earlier picture behind.
    _width = _height = 0;
    _pixels.clear();
    if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature)) {
        error = "not a PNG file: it does not begin with the PNG signature";
        return false;
    }
    if (std::string cut = CutShort(bytes); !cut.empty()) {
        error = "damaged PNG: " + cut;
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // stb_image takes the length as an int, so larger sizes are capped at its maximum.
    const int length = bytes.size() > 0x7fffffff ? 0x7fffffff : static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads the dimensions without decoding pixels, which lets the size limit act before memory is
    // allocated for them.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = Damage(stbi_failure_reason());
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        error = "too large: " + std::to_string(width) + "x" + std::to_string(height) + " pixels, at most " +
                std::to_string(kMaxSide) + " on a side";
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
    // count.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!decoded) {
        error = Damage(stbi_failure_reason());
        return false;
    }
    _width = width;
    _height = height;
    _pixels.assign(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return true;
}

Color Texture::PixelAt(int x, int y) const {
    // Outside the picture reads as transparent black, which also covers a texture that is still
    // empty.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    // Four bytes per pixel, row by row: in a picture 4 wide, x 1 and y 2 start at byte (2 * 4 + 1)
    // * 4 = 36.
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace platform
