/*
 * Defines the types that the asset tests fill from JSON. Each type with authored data lists its
 * members in a Fields template, which hands name and member to whatever visitor it is given.
 * Between them the members cover numbers, text, enums, nested records, lists, and references to
 * assets, objects and components.
 */
#pragma once
// Small authored types for the asset tests.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/FieldLimits.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace assets_test {

enum class Mode { Walk, Run, Fly };

struct Wave {
    float delay = 1.0f;
    // The tests compare unauthored fields with these initial values, so changing one means
    // changing the expectations.
    int count = 3;
    float weight = 1.0f;   // at least 0
    float chance = 1.0f;   // 0 to 1
    std::uint16_t id = 0;  // at least 1 when authored
    template <class V>
    void Fields(V& v) {
        v("delay", delay);
        v("count", count);
        // The limits include their ends: weight 0, chance 0 and 1, and id 1 all load.
        platform::LimitedField(v, "weight", weight, platform::AtLeast(0.0f));
        platform::LimitedField(v, "chance", chance, platform::Within(0.0f, 1.0f));
        platform::LimitedField(v, "id", id, platform::AtLeast(1));
    }
};

class Settings : public platform::Asset {
public:
    float speed = 2.5f;
    std::string title = "untitled";
    std::vector<Wave> waves;
    Settings* next = nullptr;
    template <class V>
    void Fields(V& v) {
        v("_speed", speed);
        v("title", title);
        v("waves", waves);
        v("next", next);
    }
};

// Has no fields; it serves as the wrong kind of asset where a Settings is expected.
class Other : public platform::Asset {};

class Part : public platform::Behaviour {
public:
    int hp = 10;
    Mode mode = Mode::Walk;
    platform::Color tint = platform::Color::White();
    platform::Vector3 offset{0.0f};
    platform::LayerMask mask;
    platform::ObjRef<platform::GameObject> head;
    platform::ObjRef<Part> partner;
    platform::ObjRef<Part> prefab;
    std::vector<platform::ObjRef<platform::Transform>> points;
    std::vector<std::uint16_t> ids;
    Settings* settings = nullptr;
    int awakeHp = -1;  // what Awake saw: the fields are set before it runs

    void Awake() override { awakeHp = hp; }

    template <class V>
    void Fields(V& v) {
        v("_hp", hp);
        v("mode", mode);
        v("tint", tint);
        v("offset", offset);
        v("mask", mask);
        v("head", head);
        v("partner", partner);
        v("prefab", prefab);
        v("points", points);
        v("ids", ids);
        v("settings", settings);
    }
};

void RegisterTypes();

}  // namespace assets_test

// The names stand in the order of Mode's enumerators, so a new enumerator needs its name at the
// same position and a larger array.
template <>
struct platform::EnumNames<assets_test::Mode> {
    static constexpr std::array<std::string_view, 3> names{"Walk", "Run", "Fly"};
};
