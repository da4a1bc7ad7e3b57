#pragma once
// A row of stars for a perk's levels: one star per level, those up to the current level lit.

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

namespace Game {

class UiStarLevelIndicator : public platform::Behaviour {
public:
    // Shows `maxLevel` copies of the star template under the stars' parent, in the template's colour,
    // and nothing else there: other children are removed, and the copies made for a longer row before
    // are kept switched off, to be shown again by a later row (no copy is made twice).
    void Setup(int maxLevel);
    // Stars below `level` get the enabled colour, the others the disabled one.
    void SetLevel(int level);
    void Setup(int maxLevel, int level);
    // Makes (switched off) the copies a row of `maxLevel` stars needs, and room to list them, so that
    // showing such a row later makes nothing; what is shown now stays as it is.
    void MakeRoomFor(int maxLevel);

    const std::vector<platform::ObjRef<platform::Image>>& Stars() const { return _stars; }

    template <class V>
    void Fields(V& v) {
        v("_starsParent", _starsParent);
        v("_starTemplate", _starTemplate);
        v("_stars", _stars);
        // "enabled" names a component's own switch in content, so the colours take longer keys.
        v("_enabledColor", _enabled);
        v("_disabledColor", _disabled);
    }

private:
    platform::ObjRef<platform::Transform> _starsParent;
    platform::ObjRef<platform::Image> _starTemplate;
    std::vector<platform::ObjRef<platform::Image>> _stars;
    // Every copy made so far, in the order they sit under the parent.
    std::vector<platform::ObjRef<platform::Image>> _made;
    platform::Color _enabled{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color _disabled{1.0f, 1.0f, 1.0f, 0.23f};
};

}  // namespace Game
