/*
 * Keeps a row of star images in step with a perk's highest level and colours them by the current
 * one. One list pools the copies made, the other holds just those of the present row, and SetLevel
 * colours only the latter. Setup therefore has to come before SetLevel, while MakeRoomFor may run
 * ahead of both to fill the pool.
 */
#include "Game/UiStarLevelIndicator.h"

#include <algorithm>

#include "platform/assets/Instantiate.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace Game {

void UiStarLevelIndicator::Setup(int maxLevel) {
    // Copies gone from outside, or moved elsewhere, are not ours to show any more.
    std::erase_if(_made, [this](const platform::ObjRef<platform::Image>& made) {
        return !made || made->gameObject().isDestroyRequested() || made->transform().parent() != _starsParent.get();
    });
    if (platform::Transform* parent = _starsParent.get()) {
        // From the back: removing a child may take it out of the list at once.
        for (std::size_t i = parent->children().size(); i-- > 0;) {
            platform::Transform* child = parent->children()[i];
            // The erase above left no empty reference in the pool, so the entries can be
            // dereferenced here.
            const bool ours = std::any_of(_made.begin(), _made.end(), [child](const platform::ObjRef<platform::Image>& made) {
                return &made->transform() == child;
            });
            if (!ours) platform::Destroy(child->gameObject());
        }
    }
    _stars.clear();
    const platform::Image* star = _starTemplate.get();
    // Without a template, or with a negative maximum, the row is empty: the loops below make
    // nothing and switch off the copies there are.
    const std::size_t wanted = star ? static_cast<std::size_t>(std::max(0, maxLevel)) : 0;
    while (_made.size() < wanted)
        _made.emplace_back(&platform::Instantiate(*star, _starsParent.get()));
    for (std::size_t i = 0; i < _made.size(); ++i) {
        platform::Image& made = *_made[i];
        // With 5 copies in the pool and a maximum of 3, copies 0 to 2 are shown and listed, and 3
        // and 4 are switched off.
        const bool shown = i < wanted;
        made.gameObject().SetActive(shown);
        if (!shown) continue;
        // A reused copy still has the colour an earlier SetLevel gave it.
        made.color = star->color;
        _stars.push_back(_made[i]);
    }
}

void UiStarLevelIndicator::MakeRoomFor(int maxLevel) {
    const platform::Image* star = _starTemplate.get();
    if (!star) return;
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, maxLevel));
    _made.reserve(wanted);
    _stars.reserve(wanted);
    while (_made.size() < wanted) {
        platform::Image& made = platform::Instantiate(*star, _starsParent.get());
        made.gameObject().SetActive(false);
        _made.emplace_back(&made);
    }
}

void UiStarLevelIndicator::SetLevel(int level) {
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        // Star indices start at 0: level 2 in a row of 3 lights stars 0 and 1 and dims star 2.
        if (platform::Image* star = _stars[i].get())
            star->color = static_cast<int>(i) < level ? _enabled : _disabled;
    }
}

void UiStarLevelIndicator::Setup(int maxLevel, int level) {
    Setup(maxLevel);
    SetLevel(level);
}

}  // namespace Game
