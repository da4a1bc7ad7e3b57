#pragma once
// A picture from a PNG file under content/ (its path keeps the ".png": "ui/images/Card.png"), decoded at
// load time into 8-bit RGBA, first row at the top. The UI draws images from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/Math.h"

namespace platform {

class Texture final : public Asset {
public:
    // Larger pictures are refused: a UI picture needs no more, and a damaged header claiming more would
    // ask for gigabytes.
    static constexpr int kMaxSide = 2048;

    Texture();

    // Decodes PNG bytes into this texture. On failure the texture stays empty and `error` says what is
    // wrong with the file ("not a PNG file: ...", "damaged PNG: ...", "too large: ...").
    bool Decode(std::string_view bytes, std::string& error);

    int width() const { return _width; }
    int height() const { return _height; }
    // width * height * 4 bytes, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    Color PixelAt(int x, int y) const;
    // Different for every texture ever made, so a cache can tell a new texture from a freed one that
    // happened to live at the same address.
    std::uint64_t serial() const { return _serial; }

private:
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _serial = 0;
};

}  // namespace platform
