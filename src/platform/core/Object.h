#pragma once
// Base of everything the scene owns (objects and their components): a name, a textual form for logs,
// and the liveness record that object references read.

#include <memory>
#include <string>

namespace platform {

class Object;

namespace detail {
// Shared between an object and every reference to it; cleared when the object is destroyed.
struct Liveness {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const = 0;
    // The class name as the game knows it ("GameObject", "Player", ...).
    virtual std::string TypeName() const = 0;
    // "Name (TypeName)": how logs name an object.
    std::string ToString() const;

    const std::shared_ptr<detail::Liveness>& liveness() const { return _liveness; }

private:
    std::shared_ptr<detail::Liveness> _liveness;
};

}  // namespace platform
