/*
 * Packs pictures into shelves: left to right along a row, then a new row below the tallest one so
 * far. Place looks up the texture's serial, and for a new one reserves a padded cell, lets Grow
 * make room and Copy fill it. Cells never move or get freed here.
 */
#include "platform/ui/UiImageAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

bool UiImageAtlas::Place(const Texture& texture, Placement& placement) {
    // A new entry starts unplaced and stays so on failure, so a later call returns false without
    // another try or warning.
    auto [it, added] = _cells.try_emplace(texture.serial());
    Cell& cell = it->second;
    if (added && texture.width() > 0 && texture.height() > 0) {
        // One texel of padding on each side.
        const int w = texture.width() + 2, h = texture.height() + 2;
        if (_shelfX + w > kWidth) {
            _shelfY += _shelfHeight;
            _shelfX = 0;
            _shelfHeight = 0;
        }
        if (w <= kWidth && Grow(_shelfY + h)) {
            cell = {_shelfX + 1, _shelfY + 1, texture.width(), texture.height(), true};
            _shelfX += w;
            _shelfHeight = std::max(_shelfHeight, h);
            Copy(texture, cell);
            ++_version;
        } else {
            Log::Warning("the UI's picture atlas is full: " + texture.path() + " is drawn without its picture");
        }
    }
    if (!cell.placed) return false;
    // Uses the height of the moment: a row at 128 has v 0.5 in a height of 256, but 0.25 after
    // growth to 512.
    const float iw = 1.0f / static_cast<float>(kWidth), ih = 1.0f / static_cast<float>(_height);
    placement.uvMin = {static_cast<float>(cell.x) * iw, static_cast<float>(cell.y + cell.height) * ih};
    placement.uvMax = {static_cast<float>(cell.x + cell.width) * iw, static_cast<float>(cell.y) * ih};
    return true;
}

bool UiImageAtlas::Grow(int neededHeight) {
    if (neededHeight <= _height) return true;
    if (neededHeight > kMaxHeight) return false;
    int height = std::max(_height, 256);
    while (height < neededHeight)
        height *= 2;
    // The fixed width keeps old rows at their offsets.
    _pixels.resize(static_cast<std::size_t>(kWidth) * height * 4, 0);  // rows below the old ones
    _height = height;
    return true;
}

void UiImageAtlas::Copy(const Texture& texture, const Cell& cell) {
    const std::uint8_t* source = texture.pixels().data();
    const std::size_t rowBytes = static_cast<std::size_t>(cell.width) * 4;
    auto row = [&](int atlasY) { return &_pixels[(static_cast<std::size_t>(atlasY) * kWidth + cell.x) * 4]; };
    for (int y = -1; y <= cell.height; ++y) {
        // Rows -1 and cell.height are the padding, filled from the first and last picture rows.
        const int from = std::clamp(y, 0, cell.height - 1);
        std::uint8_t* to = row(cell.y + y);
        std::memcpy(to, source + static_cast<std::size_t>(from) * rowBytes, rowBytes);
        std::memcpy(to - 4, to, 4);                         // left padding: the first texel again
        std::memcpy(to + rowBytes, to + rowBytes - 4, 4);  // right padding: the last one
    }
}

}  // namespace platform
