#include "Game/SaveLoad/GameProgressSerializer.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"
#include "platform/packages/savegame/SaveGame.h"

namespace Game::SaveLoad {
namespace {

using Json = platform::SaveGame::Json;

Json ToJson(const GameProgress& progress) {
    Json json;
    json["currentCumulativeLevel"] = progress.currentCumulativeLevel;
    json["currentLoopNumber"] = progress.currentLoopNumber;
    json["totalPlayedLevelCount"] = progress.totalPlayedLevelCount;
    json["lastWaveId"] = progress.lastWaveId;
    // JSON has no infinity: a level whose repeat counts add up to 0 would otherwise write a record that
    // cannot be read back.
    json["lastLevelProgress"] = std::isfinite(progress.lastLevelProgress) ? progress.lastLevelProgress : 0.0f;
    json["lastLevelName"] = progress.lastLevelName.empty() ? Json(nullptr) : Json(progress.lastLevelName);
    return json;
}

bool ReadInt(const Json& json, const char* key, int& out, std::string& error) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) {
        error = std::string("\"") + key + "\" is missing or not a whole number";
        return false;
    }
    const bool inRange = it->is_number_unsigned()
                             ? it->get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                             : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                   it->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!inRange) {
        error = std::string("\"") + key + "\" is out of range (" + it->dump() + ")";
        return false;
    }
    out = it->get<int>();
    return true;
}

bool FromJson(const Json& json, GameProgress& progress, std::string& error) {
    if (!json.is_object()) {
        error = "the saved record is not a JSON object";
        return false;
    }
    if (!ReadInt(json, "currentCumulativeLevel", progress.currentCumulativeLevel, error) ||
        !ReadInt(json, "currentLoopNumber", progress.currentLoopNumber, error) ||
        !ReadInt(json, "totalPlayedLevelCount", progress.totalPlayedLevelCount, error) ||
        !ReadInt(json, "lastWaveId", progress.lastWaveId, error)) {
        return false;
    }
    const auto levelProgress = json.find("lastLevelProgress");
    if (levelProgress == json.end() || !levelProgress->is_number()) {
        error = "\"lastLevelProgress\" is missing or not a number";
        return false;
    }
    if (!(std::abs(levelProgress->get<double>()) <= std::numeric_limits<float>::max())) {
        error = "\"lastLevelProgress\" is out of range (" + levelProgress->dump() + ")";
        return false;
    }
    progress.lastLevelProgress = levelProgress->get<float>();
    const auto name = json.find("lastLevelName");
    if (name == json.end() || !(name->is_string() || name->is_null())) {
        error = "\"lastLevelName\" is missing or not a string";
        return false;
    }
    progress.lastLevelName = name->is_string() ? name->get<std::string>() : std::string();
    return true;
}

}  // namespace

void GameProgressSerializer::Init() {
    platform::SaveGame::SetEncrypt(true);
    platform::SaveGame::SetPassword(_password);
}

GameProgress GameProgressSerializer::Load() {
    if (!platform::SaveGame::Exists(_saveIdentifier)) return GameProgress{};
    Json json;
    std::string error;
    GameProgress progress;
    const auto result = platform::SaveGame::Load(_saveIdentifier, json, error);
    if (result == platform::SaveGame::LoadResult::Missing) return GameProgress{};
    if (result == platform::SaveGame::LoadResult::Loaded && FromJson(json, progress, error)) {
        if (progress.currentCumulativeLevel < 1) {
            platform::Log::Warning("Saved progress has cumulative level " +
                                       std::to_string(progress.currentCumulativeLevel) +
                                       "; level 1 is played",
                                   this);
            progress.currentCumulativeLevel = 1;
        }
        return progress;
    }
    const std::string path = platform::SaveGame::PathOf(_saveIdentifier);
    std::string moveError;
    const std::string kept = platform::SaveGame::MoveAside(_saveIdentifier, moveError);
    // An unreadable file that could not be kept aside is never overwritten: this run saves nothing.
    _mustNotOverwrite = kept.empty();
    platform::Log::Warning(
        "Saved progress " + path + " cannot be read (" + error + "); " +
            (kept.empty() ? "it could not be moved aside (" + moveError + ")" : "it is kept as " + kept) +
            " and play starts from a new record",
        this);
    return GameProgress{};
}

void GameProgressSerializer::Save(const GameProgress& progress) {
    if (_mustNotOverwrite) {
        platform::Log::Error("Progress not saved: the unreadable " + platform::SaveGame::PathOf(_saveIdentifier) +
                                 " could not be moved aside and is left as it is",
                             this);
        return;
    }
    std::string error;
    if (!platform::SaveGame::Save(_saveIdentifier, ToJson(progress), error)) {
        platform::Log::Error("Progress not saved: " + error, this);
    }
}

}  // namespace Game::SaveLoad
