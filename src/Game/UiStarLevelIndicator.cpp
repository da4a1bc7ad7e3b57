#include "Game/UiStarLevelIndicator.h"

#include "platform/assets/Instantiate.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace Game {

void UiStarLevelIndicator::Setup(int maxLevel) {
    if (_starsParent) {
        const std::vector<platform::Transform*> children = _starsParent->children();
        for (platform::Transform* child : children)
            platform::Destroy(child->gameObject());
    }
    _stars.clear();
    const platform::Image* star = _starTemplate.get();
    if (!star) return;
    for (int i = 0; i < maxLevel; ++i)
        _stars.emplace_back(&platform::Instantiate(*star, _starsParent.get()));
}

void UiStarLevelIndicator::SetLevel(int level) {
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (platform::Image* star = _stars[i].get())
            star->color = static_cast<int>(i) < level ? _enabled : _disabled;
    }
}

void UiStarLevelIndicator::Setup(int maxLevel, int level) {
    Setup(maxLevel);
    SetLevel(level);
}

}  // namespace Game
