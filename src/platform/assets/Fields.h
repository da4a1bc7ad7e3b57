/*
 * Turns each class's single Fields listing into several jobs by handing it different visitors,
 * with the handling of each field type picked at compile time. RegisterComponent and RegisterAsset
 * wrap those jobs in callbacks that hide the class behind its base type. Loading goes through
 * FieldReader, which recurses into lists and nested records and sends problems and references to a
 * ReadContext. Copying needs the FieldRemapper filled first; CopyFields then walks source and
 * target in the same order. A new field type needs a branch in both Read and Write.
 */
#pragma once
// Authored fields. Every component or asset class lists its authored fields once:
//
//   template <class V> void Fields(V& v) {
//       Base::Fields(v);
//       v("_speed", _speed);        // JSON key "speed": the name without its leading underscore
//       v("direction", direction);
//   }
//
// and is registered by name (RegisterComponent<T>("T"), RegisterAsset<T>("T")). The one list serves
// loading from JSON (FieldReader), copying a template with its inside references remapped (CopyFields),
// and dumps (FieldWriter). Include this header only where types are registered or fields are read.

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/FieldLimits.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace platform {

using Json = nlohmann::json;

// Where loading reports problems and resolves references; the asset database implements it.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual void Error(const std::string& where, const std::string& message) = 0;
    // "#Child/Path" inside the document being read, "templates/Name" or "templates/Name#Child/Path".
    virtual GameObject* ResolveObject(std::string_view reference, std::string& error) = 0;
    // Null means failure, and error must then hold a full message: Read reports it as it stands,
    // without adding what was expected or found.
    virtual Asset* ResolveAsset(std::string_view path, std::string& error) = 0;
};

namespace detail {

struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};

// True also for a Fields inherited from a base. A private Fields does not count, and the class
// would then register without error but with no fields read, copied or written.
template <class T>
concept HasFields = requires(T& t, FieldProbe& probe) {
    t.Fields(probe);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsObjRef : std::false_type {};
template <class T>
struct IsObjRef<ObjRef<T>> : std::true_type {
    using Target = T;
};

// The asset class must be complete here, because the base-class test needs its definition; a
// forward declaration is not enough where the owning type is registered.
template <class T>
concept AssetPointer =
    std::is_pointer_v<T> && std::is_base_of_v<Asset, std::remove_cv_t<std::remove_pointer_t<T>>>;

// A whole JSON number that the integer type I holds exactly.
template <class I>
bool Fits(const Json& j) {
    using Limits = std::numeric_limits<I>;
    // Large positive numbers are compared unsigned, as a value above the int64 maximum would not
    // survive the signed read below. For an 8-bit unsigned field, 300 <= 255 is false, so 300 is
    // refused.
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    // Callers must have checked is_number_integer: a fraction such as 1.5 would be cut to 1 here
    // and accepted.
    const std::int64_t value = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<I>) {
        return value >= static_cast<std::int64_t>(Limits::min()) &&
               value <= static_cast<std::int64_t>(Limits::max());
    } else {
        // The sign is tested first, since -1 cast to 64 unsigned bits is the largest value there
        // and would pass for a uint64 field.
        return value >= 0 && static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(Limits::max());
    }
}

// "a whole number from -32768 to 32767"
template <class I>
std::string WholeNumberIn() {
    return "a whole number from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
           std::to_string(std::numeric_limits<I>::max());
}

// A limit as authors write it: "0", "0.01", "1.401298e-45".
template <class T>
std::string LimitText(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        char text[32];
        std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
        return text;
    } else {
        return std::to_string(value);
    }
}

// Removes one leading underscore only, so "_speed" gives "speed" and "__x" gives "_x". Reader and
// writer both use it, which keeps their keys alike.
inline std::string KeyOf(const char* name) {
    return name[0] == '_' ? std::string(name + 1) : std::string(name);
}

std::string Describe(const Json& j);
std::string Quote(std::string_view text);
bool ReadColor(const Json& j, Color& out);
bool ReadLayerMask(const Json& j, LayerMask& out, std::string& error);

}  // namespace detail

// Reads the fields of one JSON object; keys that no field claims are reported by Finish().
class FieldReader {
public:
    // `where` names the place for errors ("object \"Enemy/Body\" Part"); `prefix` goes before each key
    // of a nested record ("waves[1].").
    FieldReader(const Json& object, ReadContext& context, std::string where, std::string prefix = {})
        : _object(object), _context(context), _where(std::move(where)), _prefix(std::move(prefix)) {}

    template <class F>
    void operator()(const char* name, F& field) {
        std::string key = detail::KeyOf(name);
        auto it = _object.find(key);
        // Claimed even when the value turns out badly typed, so a field that fails to read is not
        // reported again as unknown.
        _claimed.push_back(key);
        if (it == _object.end()) return;  // not authored: the default stays
        Read(*it, field, _prefix + key);
    }
    // A field declared with limits (LimitedField): an authored value outside them is an error.
    template <class F, class T>
    void operator()(const char* name, F& field, const FieldLimits<T>& limits) {
        static_assert(std::is_arithmetic_v<F> && !std::is_same_v<F, bool>, "only numbers have limits");
        std::string key = detail::KeyOf(name);
        auto it = _object.find(key);
        _claimed.push_back(key);
        if (it == _object.end()) return;
        // Read returns nothing, so the count shows whether it failed. After a failure the field
        // still holds its default, and testing that could add a second, misleading error.
        const std::size_t failuresBefore = _failures;
        Read(*it, field, _prefix + key);
        if (_failures != failuresBefore) return;
        // Limits are compared in the field's own type. With a float field and a double limit of
        // 0.1, the authored 0.1 is stored as about 0.1000000015, which would exceed an uncast
        // maximum.
        const F min = static_cast<F>(limits.min);
        const F max = static_cast<F>(limits.max);
        // Both tests are written as not-inside, so a NaN would be reported too. Within(0, 1) sends
        // 1.5 here; with AtLeast, max is a mere copy of min and must not be used, hence hasMax.
        if (limits.hasMax && !(field >= min && field <= max)) {
            Fail(_prefix + key,
                 "a number from " + detail::LimitText(limits.min) + " to " + detail::LimitText(limits.max),
                 *it);
        } else if (!(field >= min)) {
            Fail(_prefix + key, "at least " + detail::LimitText(limits.min), *it);
        }
    }

    // Reports every key not claimed by a field, apart from the reserved ones.
    void Finish(std::initializer_list<std::string_view> reserved = {});

    // Reads one value; `path` names it in errors ("speed", "waves[1].count").
    template <class F>
    void Read(const Json& j, F& out, const std::string& path);

    ReadContext& context() { return _context; }

private:
    // Fail is for a value of the wrong form and shows what was found; Report takes a finished
    // message, as when a reference has the right form but leads nowhere.
    void Fail(const std::string& path, const std::string& expected, const Json& found) {
        Report(path, "expected " + expected + ", found " + detail::Describe(found));
    }
    void Report(const std::string& path, const std::string& message) {
        ++_failures;
        _context.Error(_where, "field " + detail::Quote(path) + ": " + message);
    }

    // Held by reference, so the JSON object and the context must outlive the reader.
    const Json& _object;
    ReadContext& _context;
    std::string _where;
    std::string _prefix;
    std::vector<std::string> _claimed;
    std::size_t _failures = 0;
};

// The order of the branches matters: bool is also an integral type, so it has to be caught before
// the whole numbers. A failing check reports and returns, which leaves a scalar field at the value
// it had.
template <class F>
void FieldReader::Read(const Json& j, F& out, const std::string& field) {  // field: the path
    using detail::Describe;
    if constexpr (std::is_same_v<F, bool>) {
        if (!j.is_boolean()) return Fail(field, "true or false", j);
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<F>) {
        if constexpr (NamedEnum<F>) {
            // The place in names is the value, so "Impulse" in {"Force", "Impulse"} gives 1. Names
            // therefore have to start at value 0 and leave no gaps. Anything but a string falls
            // through to the integer form.
            if (j.is_string()) {
                const auto& names = EnumNames<F>::names;
                const std::string text = j.get<std::string>();
                for (std::size_t i = 0; i < names.size(); ++i) {
                    if (names[i] == text) {
                        out = static_cast<F>(i);
                        return;
                    }
                }
                std::string choices;
                for (const auto& n : names)
                    choices += (choices.empty() ? "" : ", ") + std::string(n);
                return Fail(field, "one of " + choices, j);
            }
        }
        using Underlying = std::underlying_type_t<F>;
        if (!j.is_number_integer()) return Fail(field, "an enum value", j);
        if (!detail::Fits<Underlying>(j))
            return Fail(field, "an enum value, " + detail::WholeNumberIn<Underlying>(), j);
        out = static_cast<F>(j.get<Underlying>());
    } else if constexpr (std::is_integral_v<F>) {
        // A number written 3.0 is parsed as floating point and refused here, while the next branch
        // takes both 3 and 3.0.
        if (!j.is_number_integer()) return Fail(field, "a whole number", j);
        if (!detail::Fits<F>(j)) return Fail(field, detail::WholeNumberIn<F>(), j);
        out = j.get<F>();
    } else if constexpr (std::is_floating_point_v<F>) {
        if (!j.is_number()) return Fail(field, "a number", j);
        out = j.get<F>();
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!j.is_string()) return Fail(field, "a string", j);
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                         std::is_same_v<F, Vector4>) {
        constexpr int n = F::length();
        const std::string expected = "an array of " + std::to_string(n) + " numbers";
        if (!j.is_array() || static_cast<int>(j.size()) != n) return Fail(field, expected, j);
        for (int i = 0; i < n; ++i) {
            if (!j[static_cast<std::size_t>(i)].is_number()) return Fail(field, expected, j);
            out[i] = j[static_cast<std::size_t>(i)].template get<float>();
        }
    } else if constexpr (std::is_same_v<F, Quaternion>) {
        Vector3 euler{0.0f};
        const std::string expected = "Euler angles in degrees, [x, y, z]";
        if (!j.is_array() || j.size() != 3) return Fail(field, expected, j);
        for (std::size_t i = 0; i < 3; ++i) {
            if (!j[i].is_number()) return Fail(field, expected, j);
            euler[static_cast<int>(i)] = j[i].template get<float>();
        }
        out = math::Euler(euler);
    } else if constexpr (std::is_same_v<F, Color>) {
        if (!detail::ReadColor(j, out))
            return Fail(field, "a colour ([r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\")", j);
    } else if constexpr (std::is_same_v<F, LayerMask>) {
        std::string error;
        if (!detail::ReadLayerMask(j, out, error)) return Fail(field, error, j);
    } else if constexpr (detail::IsVector<F>::value) {
        if (!j.is_array()) return Fail(field, "an array", j);
        // An authored list replaces the default one. Clearing first makes resize build every
        // element anew, so no entry keeps values from an old element at the same index.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            Read(j[i], out[i], field + "[" + std::to_string(i) + "]");
    } else if constexpr (detail::IsObjRef<F>::value) {
        using Target = typename detail::IsObjRef<F>::Target;
        // An authored null clears a default reference, whereas leaving the key out keeps the
        // default.
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) return Fail(field, "a reference (\"#Child/Path\" or \"templates/Name\")", j);
        const std::string reference = j.get<std::string>();
        std::string error;
        GameObject* object = _context.ResolveObject(reference, error);
        if (!object) return Report(field, error);
        if constexpr (std::is_same_v<Target, GameObject>) {
            out = object;
        } else {
            Target* target = object->GetComponent<Target>();
            if (!target) {
                return Report(field, "the object at " + detail::Quote(reference) + " has no " +
                                         ShortTypeName(typeid(Target)) + " component");
            }
            out = target;
        }
    } else if constexpr (detail::AssetPointer<F>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<F>>;
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        const std::string expected = "the path of a " + ShortTypeName(typeid(Target)) + " asset";
        if (!j.is_string()) return Fail(field, expected, j);
        std::string error;
        Asset* asset = _context.ResolveAsset(j.get<std::string>(), error);
        if (!asset) return Report(field, error);
        auto* typed = dynamic_cast<Target*>(asset);
        if (!typed) {
            return Report(field, "expected " + expected + ", found " + Describe(j) + ", which is a " +
                                     asset->TypeName());
        }
        out = typed;
    } else if constexpr (detail::HasFields<F>) {
        if (!j.is_object()) return Fail(field, "an object", j);
        // The nested reader tracks its own claimed keys, so it is finished here. Its prefix
        // extends the path: "waves[1]" becomes "waves[1].", so a bad count is named
        // "waves[1].count".
        FieldReader nested(j, _context, _where, field + ".");
        out.Fields(nested);
        nested.Finish();
    } else {
        static_assert(sizeof(F) == 0, "this field type cannot be authored");
    }
}

// Maps source objects and components to their copies while a template is copied.
class FieldRemapper {
public:
    // Every pair has to be added before the first CopyFields; a reference to an object not yet
    // added would keep pointing into the source tree.
    void Add(const Object* source, Object* copy) { _map[source] = copy; }
    Object* Find(const Object* source) const {
        auto it = _map.find(source);
        return it == _map.end() ? nullptr : it->second;
    }

    template <class F>
    void Remap(F& value) {
        if constexpr (detail::IsObjRef<F>::value) {
            using Target = typename detail::IsObjRef<F>::Target;
            if (Target* target = value.get()) {
                // The map is keyed by Object pointers, so the target is converted to that base
                // first. Objects outside the copied tree are not found, and references to them
                // stay as they are.
                if (Object* copy = Find(static_cast<const Object*>(target)))
                    value = dynamic_cast<Target*>(copy);
            }
        } else if constexpr (detail::IsVector<F>::value) {
            // Here vector<bool> hands out temporary proxies that auto& cannot bind to, and its
            // elements hold no references anyway.
            if constexpr (!std::is_same_v<F, std::vector<bool>>) {
                for (auto& element : value)
                    Remap(element);
            }
        } else if constexpr (detail::HasFields<F>) {
            // Nested records come back through operator() for each field. Plain values and asset
            // pointers match no branch, so copies share their assets.
            value.Fields(*this);
        }
    }
    template <class F>
    void operator()(const char*, F& field) {
        Remap(field);
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

namespace detail {

struct FieldAddressCollector {
    std::vector<const void*> addresses;
    template <class F>
    void operator()(const char*, F& field) {
        addresses.push_back(&field);
    }
};

// Matches fields by position: the third field visited takes addresses[2]. The cast back to F is
// right only if both passes visit the same fields in the same order, so a Fields method must not
// skip or reorder fields by the object's values.
struct FieldCopier {
    const std::vector<const void*>& source;
    FieldRemapper& remapper;
    std::size_t next = 0;
    template <class F>
    void operator()(const char*, F& field) {
        field = *static_cast<const F*>(source[next++]);
        remapper.Remap(field);
    }
};

}  // namespace detail

// Copies the authored fields of `source` into `target`; references into the copied tree are remapped.
template <class T>
void CopyFields(const T& source, T& target, FieldRemapper& remapper) {
    if constexpr (detail::HasFields<T>) {
        detail::FieldAddressCollector collector;
        // Fields is not const because loading writes through it; the collector only takes
        // addresses, so the source is not changed.
        const_cast<T&>(source).Fields(collector);
        detail::FieldCopier copier{collector.addresses, remapper};
        target.Fields(copier);
    }
}

// Writes authored fields as JSON (for dumps and tools).
class FieldWriter {
public:
    template <class F>
    void operator()(const char* name, F& field) {
        json[detail::KeyOf(name)] = Write(field);
    }

    template <class F>
    static Json Write(const F& value) {
        if constexpr (std::is_same_v<F, bool> || std::is_arithmetic_v<F> || std::is_same_v<F, std::string>) {
            return value;
        } else if constexpr (std::is_enum_v<F>) {
            if constexpr (NamedEnum<F>) {
                // A negative value becomes a huge index here, so it fails the size test and is
                // written as a number, as is a value beyond the names.
                const auto index = static_cast<std::size_t>(value);
                if (index < EnumNames<F>::names.size()) return std::string(EnumNames<F>::names[index]);
            }
            return static_cast<long long>(value);
        } else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                             std::is_same_v<F, Vector4>) {
            Json array = Json::array();
            for (int i = 0; i < F::length(); ++i)
                array.push_back(value[i]);
            return array;
        } else if constexpr (std::is_same_v<F, Quaternion>) {
            return Write(math::EulerAngles(value));
        } else if constexpr (std::is_same_v<F, Color>) {
            return Json::array({value.r, value.g, value.b, value.a});
        } else if constexpr (std::is_same_v<F, LayerMask>) {
            return value.value;
        } else if constexpr (detail::IsVector<F>::value) {
            Json array = Json::array();
            for (const auto& element : value)
                array.push_back(Write(element));
            return array;
        } else if constexpr (detail::IsObjRef<F>::value) {
            if (auto* target = value.get()) return target->ToString();
            return nullptr;
        } else if constexpr (detail::AssetPointer<F>) {
            if (value) return value->path();
            return nullptr;
        } else if constexpr (detail::HasFields<F>) {
            FieldWriter nested;
            const_cast<F&>(value).Fields(nested);
            return nested.json;
        } else {
            static_assert(sizeof(F) == 0, "this field type cannot be written");
        }
    }

    // Starts as an empty object, since a default Json is null and a record whose Fields lists
    // nothing would otherwise be written as null.
    Json json = Json::object();
};

// What the database knows of an asset class: its name, how to create one, how to read and write it.
class AssetType {
public:
    std::string name;
    std::function<std::unique_ptr<Asset>()> create;
    std::function<void(Asset&, FieldReader&)> read;
    std::function<void(Asset&, FieldWriter&)> write;

    // Null for an unknown name. The pointer stays valid through later calls to Add.
    static const AssetType* Find(std::string_view name);
    static AssetType& Add(AssetType type);
};

// Hides T behind captureless lambdas that cast the base reference back. That cast is unchecked, so
// the callbacks may only be given objects that really are a T. T also needs a default constructor.
template <class T>
ComponentType& RegisterComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterComponent needs a Component type");
    ComponentType type;
    type.name = std::move(name);
    type.type = std::type_index(typeid(T));
    type.callbacks = CallbacksOf<T>();
    type.typeId = ComponentTypeIdOf<T>();
    type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type.read = [](Component& c, FieldReader& reader) {
        if constexpr (detail::HasFields<T>) static_cast<T&>(c).Fields(reader);
    };
    type.copy = [](const Component& source, Component& target, FieldRemapper& remapper) {
        CopyFields(static_cast<const T&>(source), static_cast<T&>(target), remapper);
    };
    type.write = [](Component& c, FieldWriter& writer) {
        if constexpr (detail::HasFields<T>) static_cast<T&>(c).Fields(writer);
    };
    return ComponentType::Add(std::move(type));
}

// Works like RegisterComponent but has no copy callback, since fields point to assets and copying
// a template keeps those pointers.
template <class T>
AssetType& RegisterAsset(std::string name) {
    static_assert(std::is_base_of_v<Asset, T>, "RegisterAsset needs an Asset type");
    AssetType type;
    type.name = std::move(name);
    type.create = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
    // Finish is not called here, so unknown top-level keys go unreported until the reader's owner
    // calls it.
    type.read = [](Asset& a, FieldReader& reader) {
        if constexpr (detail::HasFields<T>) static_cast<T&>(a).Fields(reader);
    };
    type.write = [](Asset& a, FieldWriter& writer) {
        if constexpr (detail::HasFields<T>) static_cast<T&>(a).Fields(writer);
    };
    return AssetType::Add(std::move(type));
}

}  // namespace platform
