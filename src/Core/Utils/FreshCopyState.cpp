/*
 * Records the placement, active state and component switches of an object tree, and later puts a
 * used copy back into that state. Record flattens the tree into two lists, each parent before its
 * children, and SameShape and RestorePart walk the copy in the same order, so a running index is
 * enough to match the entries. Restore checks the whole shape before it changes anything, so a
 * false result leaves the copy untouched.
 */
#include "Core/Utils/FreshCopyState.h"

#include "platform/scene/GameObject.h"

namespace Core::Utils {

void FreshCopyState::Record(const platform::Transform& copy) {
    _parts.clear();
    _componentsOn.clear();
    RecordPart(copy);
}

void FreshCopyState::RecordPart(const platform::Transform& part) {
    const platform::GameObject& object = part.gameObject();
    std::size_t components = 0;
    for (const auto& component : object.components()) {
        // The transform is left out here and skipped again in RestorePart, which keeps the
        // switches in step.
        if (component.get() == &part) continue;
        _componentsOn.push_back(component->enabledSelf());
        ++components;
    }
    _parts.push_back({part.localPosition(), part.localRotation(), part.localScale(), part.children().size(),
                      components, object.activeSelf()});
    for (const platform::Transform* child : part.children())
        RecordPart(*child);
}

bool FreshCopyState::SameShape(const platform::Transform& part, std::size_t& index) const {
    if (index >= _parts.size()) return false;
    const Part& recorded = _parts[index++];
    // The copy's own children come first; what play attached comes after them.
    if (part.children().size() < recorded.childCount) return false;
    // The extra one is the transform, which the record does not count: two recorded components
    // need at least three here.
    if (part.gameObject().components().size() < recorded.componentCount + 1) return false;
    for (std::size_t i = 0; i < recorded.childCount; ++i) {
        if (!SameShape(*part.children()[i], index)) return false;
    }
    return true;
}

bool FreshCopyState::Restore(platform::Transform& copy) const {
    std::size_t index = 0;
    if (!recorded() || !SameShape(copy, index)) return false;
    // The root was recorded at the scene's root, where its local placement is its world one.
    const Part& root = _parts.front();
    copy.SetPositionAndRotation(root.localPosition, root.localRotation);
    const platform::Transform* parent = copy.parent();
    const platform::Vector3 parentScale = parent ? parent->lossyScale() : platform::Vector3{1.0f, 1.0f, 1.0f};
    // A parent scale of zero cannot be divided out, so the recorded value is used as it is.
    const auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    // Dividing by the parent's scale gives the root its recorded world size: a recorded 2 under a
    // parent scaled 4 becomes 0.5.
    copy.SetLocalScale({divide(root.localScale.x, parentScale.x), divide(root.localScale.y, parentScale.y),
                        divide(root.localScale.z, parentScale.z)});
    // The shape check has moved the index to the end, so the second walk starts over.
    index = 0;
    std::size_t component = 0;
    RestorePart(copy, index, component);
    return true;
}

void FreshCopyState::RestorePart(platform::Transform& part, std::size_t& index, std::size_t& component) const {
    const Part& recorded = _parts[index];
    // Entry 0 is the root, already placed by Restore; its active state is left to the caller.
    if (index++ > 0) {
        part.SetLocalPosition(recorded.localPosition);
        part.SetLocalRotation(recorded.localRotation);
        part.SetLocalScale(recorded.localScale);
        part.gameObject().SetActive(recorded.active);
    }
    // Components added in play come after the copy's own.
    std::size_t left = recorded.componentCount;
    for (const auto& c : part.gameObject().components()) {
        if (left == 0) break;
        if (c.get() == &part) continue;
        c->SetEnabledSelf(_componentsOn[component++]);
        --left;
    }
    for (std::size_t i = 0; i < recorded.childCount; ++i)
        RestorePart(*part.children()[i], index, component);
}

}  // namespace Core::Utils
