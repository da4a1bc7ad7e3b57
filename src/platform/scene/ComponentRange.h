#pragma once
// A view of one of the scene's per-type registries: every component that is a T, in the order they
// were attached, skipping the ones destroyed this frame. Components attached while the view is walked
// wait for the next walk; nothing is ever removed from under it (the scene compacts at the end of the
// frame).

#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

template <class T>
class ComponentRange {
    static_assert(std::is_base_of_v<Component, T>, "a registry holds components");

public:
    class iterator {
    public:
        iterator(const std::vector<Component*>* items, std::size_t index, std::size_t end)
            : _items(items), _index(index), _end(end) {
            SkipDestroyed();
        }
        T& operator*() const { return static_cast<T&>(*(*_items)[_index]); }
        T* operator->() const { return static_cast<T*>((*_items)[_index]); }
        iterator& operator++() {
            ++_index;
            SkipDestroyed();
            return *this;
        }
        bool operator==(const iterator& other) const { return _index == other._index; }
        bool operator!=(const iterator& other) const { return _index != other._index; }

    private:
        void SkipDestroyed() {
            while (_index < _end && (*_items)[_index]->isDestroyed())
                ++_index;
        }
        const std::vector<Component*>* _items;
        std::size_t _index;
        std::size_t _end;
    };

    explicit ComponentRange(const std::vector<Component*>& items) : _items(&items), _count(items.size()) {}

    iterator begin() const { return {_items, 0, _count}; }
    iterator end() const { return {_items, _count, _count}; }
    // How many the walk will look at, counting any destroyed this frame.
    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }

private:
    const std::vector<Component*>* _items;
    std::size_t _count;
};

}  // namespace platform
