#include "Game/UI/IconSet.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/scene/Engine.h"

namespace Game::UI {

std::string IconSet::SpriteFor(const std::string& icon) {
    if (!platform::Engine::HasCurrent()) return icon;
    for (const IconSet* set : platform::AssetDatabase::Current().FindAll<IconSet>()) {
        for (const IconEntry& entry : set->icons) {
            if (entry.name == icon) return entry.glyph;
        }
    }
    return icon;
}

}  // namespace Game::UI
