/*
 * Serves preferences from one JSON object held in memory. Every accessor goes through Values(),
 * which loads the object on first use or after the data folder changes; the setters and DeleteKey
 * then write the whole object back through Store(). Path and storage come from SaveGame, but the
 * text skips its Base64 and encryption layers.
 */
#include "platform/packages/savegame/PlayerPrefs.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/packages/savegame/SaveGame.h"

namespace platform {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxBytes = 64 * 1024;

// Empty means not loaded yet, unlike an empty object, which is a finished load that found no
// values.
std::optional<Json>& Cache() {
    static std::optional<Json> cache;
    return cache;
}

// The data folder the cache was read from: another one (a new data folder) is read afresh.
std::string& CachedFolder() {
    static std::string folder;
    return folder;
}

// Without a data folder (tests, tools) preferences live in memory only.
bool HasStore() {
    return !Application::persistentDataPath().empty();
}

Json& Values() {
    auto& cache = Cache();
    if (cache && CachedFolder() == Application::persistentDataPath()) return *cache;
    // The empty object and its folder are set before any reading, so every early return leaves a
    // usable cache and a bad text is not read again on each call.
    cache = Json::object();
    CachedFolder() = Application::persistentDataPath();
    if (!HasStore()) return *cache;
    SaveStorage& storage = SaveGame::Storage();
    const std::string path = SaveGame::PathOf(PlayerPrefs::kIdentifier);
    if (!storage.Exists(path)) return *cache;
    std::string text, error;
    if (storage.Read(path, kMaxBytes, text, error)) {
        // With exceptions off a parse error gives a discarded value, which is not an object
        // either, so one test covers broken text and valid JSON of another kind, such as an array.
        Json stored = Json::parse(text, nullptr, false);
        if (stored.is_object()) {
            *cache = std::move(stored);
            return *cache;
        }
        error = "not a JSON object";
    }
    // Must happen before the next Store(), which writes to this same path.
    const std::string aside = storage.MoveAside(path, ".damaged", error);
    Log::Warning("Preferences at " + path + " do not read back (" + error + "); the defaults are used" +
                 (aside.empty() ? std::string() : " and the old text is kept as " + aside));
    return *cache;
}

void Store() {
    if (!HasStore()) return;
    const std::string path = SaveGame::PathOf(PlayerPrefs::kIdentifier);
    std::string error;
    // The replace handler keeps dump from throwing on bytes that are not UTF-8. A failed write is
    // only logged, and the new value stays in memory.
    if (!SaveGame::Storage().Write(path, Values().dump(-1, ' ', false, Json::error_handler_t::replace), error))
        Log::Warning("Preferences not saved: " + error);
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) {
    return Values().contains(key);
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    const Json& values = Values();
    const auto it = values.find(key);
    // A value of another type counts as absent: a stored "3" or 1.5 gives the fallback.
    return it != values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Store();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    const Json& values = Values();
    const auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Store();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Values().erase(key);
    Store();
}

void PlayerPrefs::Reload() {
    Cache().reset();
}

}  // namespace platform
