#pragma once
// The pictures the UI shows, packed side by side into one RGBA texture as they are first drawn, so the
// whole UI stays one draw call. Each picture gets a border of copies of its edge texels, so a filtered
// sample at its edge never reads a neighbour. The atlas grows in height as pictures arrive; `version`
// tells a renderer when to upload it again.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/core/Math.h"

namespace platform {

class UiImageAtlas {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kMaxHeight = 2048;  // the largest texture every GLES 3 device takes

    // Texture coordinates of a placed picture: at its bottom-left and top-right corners.
    struct Placement {
        Vector2 uvMin{0.0f}, uvMax{0.0f};
    };

    // Where the picture lies, placing it first if it is new. False for an empty picture or when the atlas
    // is full (logged once per picture); the image is then drawn plain.
    bool Place(const Texture& texture, Placement& placement);

    int width() const { return kWidth; }
    int height() const { return _height; }
    // width * height * 4 bytes, first row at the top (texture coordinate v = 0).
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    int version() const { return _version; }

private:
    struct Cell {
        int x = 0, y = 0, width = 0, height = 0;  // the picture's texels inside the padding
        bool placed = false;
    };
    bool Grow(int neededHeight);
    void Copy(const Texture& texture, const Cell& cell);

    std::unordered_map<std::uint64_t, Cell> _cells;  // by texture serial
    std::vector<std::uint8_t> _pixels;
    int _height = 0;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;  // the row being filled, padding included
    int _version = 0;
};

}  // namespace platform
