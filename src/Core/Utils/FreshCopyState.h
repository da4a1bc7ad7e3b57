#pragma once
// How a copy of a template stands just after it was made: the placement and on/off flag of each of its
// objects and the enabled flag of each component, read once from a new copy. Any copy of the same
// template can be put back so, which lets a pooled copy start as a fresh one would (a part that play
// spun or moved back where it was authored, a component that its creation switched off off again).

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Transform.h"

namespace Core::Utils {

class FreshCopyState {
public:
    // Reads `copy`, made just now at the root of the scene.
    void Record(const platform::Transform& copy);
    bool recorded() const { return !_parts.empty(); }
    // Puts `copy` (of the same template, under any parent) back as it was recorded: the root at the
    // recorded world position, rotation and size, everything below it as recorded. Objects that play
    // hung under it, and components added to it, are left as they are. False, with nothing changed, when the copy's shape differs.
    bool Restore(platform::Transform& copy) const;

private:
    struct Part {
        platform::Vector3 localPosition;
        platform::Quaternion localRotation;
        platform::Vector3 localScale;
        std::size_t childCount = 0;
        std::size_t componentCount = 0;
        bool active = true;
    };
    void RecordPart(const platform::Transform& part);
    bool SameShape(const platform::Transform& part, std::size_t& index) const;
    void RestorePart(platform::Transform& part, std::size_t& index, std::size_t& component) const;

    std::vector<Part> _parts;          // depth first, the root first
    std::vector<bool> _componentsOn;   // the parts' components in order, the transforms left out
};

}  // namespace Core::Utils
