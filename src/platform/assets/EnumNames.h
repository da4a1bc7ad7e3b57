#pragma once
// Content files may name enum values. Specialise EnumNames<E> with the names in value order:
//   template <> struct platform::EnumNames<ForceMode> {
//       static constexpr std::array<std::string_view, 2> names{"Force", "Impulse"};
//   };
// Without a specialisation an enum is read as its integer value.

namespace platform {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::names;
};

}  // namespace platform
