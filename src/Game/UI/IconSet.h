#pragma once
// The pictures of perks and weapons: each icon name (a perk level's `icon`) drawn as one character of
// the text font, a bold CJK sign on the card's frame. Names without an entry are drawn as given.

#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace Game::UI {

struct IconEntry {
    std::string name;
    std::string glyph;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("glyph", glyph);
    }
};

class IconSet : public platform::Asset {
public:
    std::vector<IconEntry> icons;

    // The picture for an icon name in the loaded icon sets, or the name itself.
    static std::string SpriteFor(const std::string& icon);

    std::string TypeName() const override { return "IconSet"; }

    template <class V>
    void Fields(V& v) {
        v("icons", icons);
    }
};

}  // namespace Game::UI
