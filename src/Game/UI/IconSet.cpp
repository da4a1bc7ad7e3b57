/*
 * Looks an icon name up across the loaded icon sets.
 */
#include "Game/UI/IconSet.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/scene/Engine.h"

namespace Game::UI {

std::string IconSet::SpriteFor(const std::string& icon) {
    if (!platform::Engine::HasCurrent()) return icon;
    const std::string* glyph = nullptr;
    platform::AssetDatabase::Current().ForEach<IconSet>([&](const IconSet& set) {
        for (const IconEntry& entry : set.icons) {
            // ForEach cannot be stopped from the callback, so testing `glyph` lets the first match
            // win.
            if (!glyph && entry.name == icon) glyph = &entry.glyph;
        }
    });
    return glyph ? *glyph : icon;
}

}  // namespace Game::UI
