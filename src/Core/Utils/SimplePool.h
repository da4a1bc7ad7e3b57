#pragma once
// A pool of copies of one object template. Get() hands out a free element (the one freed longest ago)
// or a new copy; Release() switches an element off and parks it under the holder for reuse. The pool
// holds references only: the scene owns the objects, and an element destroyed from outside is simply
// dropped. T is a component type (an Enemy, a Transform, ...).

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

namespace Core::Utils {

template <class T>
class SimplePool {
public:
    SimplePool(T& objectTemplate, platform::Transform* holder)
        : _template(&objectTemplate), _holder(holder) {}

    // An element that is busy and switched on; nullptr only when the template itself is gone (logged).
    T* Get();
    void Release(T& objectToRelease);
    // The same for a reference that may have outlived its element: one that is gone leaves the busy list.
    void Release(const platform::ObjRef<T>& objectToRelease);
    void ReleaseAll();
    // Makes free copies until the pool holds `total` elements (busy and free), so that handing out that
    // many at once makes nothing new; `made` sees each new copy (switched on, as made) before any is put
    // away. Returns false when the template is gone (logged).
    bool Warm(std::size_t total, const std::function<void(T&)>& made = {});

    std::size_t freeCount() const { return _free.size() - _freeHead; }
    std::size_t busyCount() const { return _busy.size(); }
    bool IsBusy(const T& element) const { return FindBusy(element) != _busy.end(); }
    bool IsFree(const T& element) const;
    // Each busy element that still exists, in the order they were handed out.
    template <class F>
    void ForEachBusy(F&& visit) const {
        for (const Element& element : _busy) {
            if (T* object = element.ref.get()) visit(*object);
        }
    }

private:
    // An element and the liveness of its object, which identifies it even once it is gone.
    struct Element {
        platform::ObjRef<T> ref;
        platform::detail::Liveness identity;
        bool Is(const T& element) const { return identity == element.liveness(); }
    };
    using BusyList = std::vector<Element>;

    void MakeObjectBusy(const Element& element);
    void MakeObjectFree(const Element& element);
    typename BusyList::const_iterator FindBusy(const T& element) const;
    T* NewCopy();

    // Room in the lists and under the holder for `total` elements, so that releasing all of them (in a
    // frame that makes nothing) allocates nothing; made when the pool grows, which allocates anyway.
    void MakeRoomFor(std::size_t total);
    void PopFree();
    void PushFree(const Element& element);

    // Free elements, the one freed longest ago at _freeHead: a queue that reuses its storage, so a pool in
    // steady use allocates nothing.
    std::vector<Element> _free;
    std::size_t _freeHead = 0;
    BusyList _busy;
    platform::ObjRef<T> _template;
    platform::ObjRef<platform::Transform> _holder;
    std::size_t _promised = 0;  // room asked of the holder so far
};

template <class T>
T* SimplePool<T>::Get() {
    // A free element destroyed from outside cannot be handed out again: it is dropped.
    while (freeCount() > 0 && !_free[_freeHead].ref)
        PopFree();
    Element element;
    if (freeCount() > 0) {
        element = _free[_freeHead];
        PopFree();
    } else {
        T* copy = NewCopy();
        if (!copy) return nullptr;
        element = Element{copy, copy->liveness()};
        MakeRoomFor(_busy.size() + freeCount() + 1);
    }
    MakeObjectBusy(element);
    return element.ref.get();
}

template <class T>
T* SimplePool<T>::NewCopy() {
    const T* original = _template.get();
    if (!original) {
        platform::Log::Error("SimplePool: the object template no longer exists");
        return nullptr;
    }
    const platform::Transform& placement = original->transform();
    return &platform::Instantiate(*original, placement.position(), placement.rotation(), nullptr);
}

template <class T>
void SimplePool<T>::Release(T& objectToRelease) {
    const auto busy = FindBusy(objectToRelease);
    if (busy == _busy.end()) {
        // Not queued again: an element is never free twice.
        platform::Log::Error(
            "Releasing object which wasn't busy! [" + objectToRelease.gameObject().name() + "]",
            &objectToRelease.gameObject());
        return;
    }
    const Element element = *busy;
    _busy.erase(busy);
    MakeObjectFree(element);
}

template <class T>
void SimplePool<T>::Release(const platform::ObjRef<T>& objectToRelease) {
    if (T* element = objectToRelease.get()) return Release(*element);
    std::erase_if(_busy, [](const Element& element) { return !element.ref; });
}

template <class T>
void SimplePool<T>::ReleaseAll() {
    BusyList released;
    released.swap(_busy);
    for (const Element& element : released)
        MakeObjectFree(element);
    // The busy list keeps its storage for the next hand-outs (unless one came in the meantime).
    if (_busy.empty()) {
        released.clear();
        _busy.swap(released);
    }
}

template <class T>
bool SimplePool<T>::Warm(std::size_t total, const std::function<void(T&)>& made) {
    // Elements destroyed from outside do not count.
    std::erase_if(_busy, [](const Element& element) { return !element.ref; });
    std::size_t held = _busy.size();
    for (std::size_t i = _freeHead; i < _free.size(); ++i)
        held += _free[i].ref ? 1 : 0;
    if (held >= total) return true;
    MakeRoomFor(total);
    // All are made before any is put away: what the engine keeps per object in play (the physics'
    // records, the lists of moved placements) then has room for all of them out at once.
    std::vector<Element> copies;
    copies.reserve(total - held);
    bool complete = true;
    for (; held < total; ++held) {
        T* copy = NewCopy();
        if (!copy) {
            complete = false;
            break;
        }
        if (made) made(*copy);
        copies.push_back(Element{copy, copy->liveness()});
    }
    for (const Element& copy : copies)
        MakeObjectFree(copy);
    return complete;
}

template <class T>
bool SimplePool<T>::IsFree(const T& element) const {
    for (std::size_t i = _freeHead; i < _free.size(); ++i) {
        if (_free[i].Is(element)) return true;
    }
    return false;
}

template <class T>
void SimplePool<T>::MakeObjectBusy(const Element& element) {
    _busy.push_back(element);
    element.ref->gameObject().SetActive(true);
}

template <class T>
void SimplePool<T>::MakeObjectFree(const Element& element) {
    T* object = element.ref.get();
    if (!object) return;  // destroyed from outside
    PushFree(element);
    object->gameObject().SetActive(false);
    object->transform().SetParent(_holder.get(), true);
}

template <class T>
void SimplePool<T>::MakeRoomFor(std::size_t total) {
    if (_free.capacity() - _freeHead < total) {
        _free.erase(_free.begin(), _free.begin() + static_cast<std::ptrdiff_t>(_freeHead));
        _freeHead = 0;
        _free.reserve(total);
    }
    _busy.reserve(total);
    // The holder parks the elements of other pools too: each pool promises room for all of its own.
    if (platform::Transform* holder = _holder.get(); holder && total > _promised) {
        holder->PromiseChildren(total - _promised);
        _promised = total;
    }
}

template <class T>
void SimplePool<T>::PopFree() {
    _free[_freeHead] = Element{};
    if (++_freeHead == _free.size()) {
        _free.clear();
        _freeHead = 0;
    }
}

template <class T>
void SimplePool<T>::PushFree(const Element& element) {
    if (_freeHead > 0 && _free.size() == _free.capacity()) {
        _free.erase(_free.begin(), _free.begin() + static_cast<std::ptrdiff_t>(_freeHead));
        _freeHead = 0;
    }
    _free.push_back(element);
}

template <class T>
typename SimplePool<T>::BusyList::const_iterator SimplePool<T>::FindBusy(const T& element) const {
    for (auto it = _busy.begin(); it != _busy.end(); ++it) {
        if (it->Is(element)) return it;
    }
    return _busy.end();
}

}  // namespace Core::Utils
