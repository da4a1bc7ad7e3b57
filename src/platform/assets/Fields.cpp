/*
 * Holds the non-template half of field reading: wording for error messages, the parsers for
 * colours and layer masks, the check for unclaimed keys, and the registry of asset types by name.
 * The parsers return false on bad input and leave the output untouched, and the template code in
 * Fields.h turns that into a reported error. The registry is one shared table that Add fills and
 * Find looks up.
 */
#include "platform/assets/Fields.h"

#include <algorithm>
#include <deque>

namespace platform {
namespace detail {

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + j.dump();
        case Json::value_t::string: {
            std::string text = j.get<std::string>();
            // Keeps messages short: a string of 61 bytes or more becomes its first 57 bytes plus
            // three dots, 60 in all.
            if (text.size() > 60) text = text.substr(0, 57) + "...";
            return "the string " + Quote(text);
        }
        case Json::value_t::array:
            return "an array of " + std::to_string(j.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ReadColor(const Json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so three numbers or six hex digits give an opaque colour.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
        float c[4] = {0, 0, 0, 1};
        // Each pair of digits is one channel: in "#FF8000" the pairs start at 1, 3 and 5 and give
        // 255, 128 and 0, so about 1, 0.502 and 0.
        for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
            const int hi = HexDigit(text[1 + 2 * i]);
            const int lo = HexDigit(text[2 + 2 * i]);
            if (hi < 0 || lo < 0) return false;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

bool ReadLayerMask(const Json& j, LayerMask& out, std::string& error) {
    // Set before any check so the plain failure below already has its text; Read looks at it only
    // after false.
    error = "a layer mask (a whole number of bits, or a list of layer names or numbers)";
    if (j.is_number_integer()) {
        if (!Fits<std::uint32_t>(j)) {
            error =
                "a layer mask (a whole number of bits from 0 to 4294967295, or a list of layer names or "
                "numbers)";
            return false;
        }
        out.value = j.get<std::uint32_t>();
        return true;
    }
    if (!j.is_array()) return false;
    LayerMask mask;
    for (const Json& entry : j) {
        int layer = -1;
        if (entry.is_number_integer() && Fits<int>(entry)) layer = entry.get<int>();
        if (entry.is_string()) layer = Layers::NameToLayer(entry.get<std::string>());
        if (layer < 0 || layer >= Layers::kCount) {
            error =
                "known layer names or numbers 0 to 31 (the layer table is content/Layers.json), in a list";
            return false;
        }
        mask.value |= 1u << layer;
    }
    out = mask;
    return true;
}

}  // namespace detail

// Run it after the Fields pass, since claims are made there; earlier, every unreserved key would
// look unknown.
void FieldReader::Finish(std::initializer_list<std::string_view> reserved) {
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(_claimed.begin(), _claimed.end(), key) != _claimed.end()) continue;
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        _context.Error(_where, "unknown field " + detail::Quote(_prefix + key));
    }
}

namespace {

struct AssetRegistry {
    // A deque keeps its elements in place when it grows at the end, so the pointers in byName and
    // the references Add returns stay valid.
    std::deque<AssetType> types;
    std::unordered_map<std::string, AssetType*> byName;
};

AssetRegistry& TheAssetRegistry() {
    static AssetRegistry registry;
    return registry;
}

}  // namespace

const AssetType* AssetType::Find(std::string_view name) {
    auto& byName = TheAssetRegistry().byName;
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

AssetType& AssetType::Add(AssetType type) {
    AssetRegistry& registry = TheAssetRegistry();
    // A name registered twice is overwritten in place, so pointers handed out earlier see the new
    // type.
    if (auto it = registry.byName.find(type.name); it != registry.byName.end()) {
        *it->second = std::move(type);
        return *it->second;
    }
    AssetType& stored = registry.types.emplace_back(std::move(type));
    // Uses stored.name because type has been moved from.
    registry.byName[stored.name] = &stored;
    return stored;
}

}  // namespace platform
