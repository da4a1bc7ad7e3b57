/*
 * Converts the progress record to and from JSON and decides when the stored one may be read,
 * replaced or written. Load claims the save slot, reads the JSON and checks it key by key through
 * RecordReader; a damaged record is moved aside and a new one returned. What goes wrong there is
 * kept in two members, _notSaving and _mustNotOverwrite, which Save consults before it writes.
 * Load therefore has to run before Save for these guards to take effect.
 */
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
    // An empty name is written as null, which RecordReader::Name turns back into an empty string.
    json["lastLevelName"] = progress.lastLevelName.empty() ? Json(nullptr) : Json(progress.lastLevelName);
    return json;
}

// A missing key keeps the new record's value and is listed in `missing` (a record written by another
// version of the game); a value of the wrong type or out of range is damage.
class RecordReader {
public:
    explicit RecordReader(const Json& json) : _json(json) {}

    bool Int(const char* key, int& out) {
        const auto it = _json.find(key);
        if (it == _json.end()) return Missing(key);
        if (!it->is_number_integer()) return Fail(std::string("\"") + key + "\" is not a whole number");
        // Unsigned and signed numbers are each compared in their own 64-bit type before narrowing
        // to int. 3000000000 is a whole number but lies above 2147483647, so it is reported as out
        // of range instead of wrapping to a negative level.
        const bool inRange = it->is_number_unsigned()
                                 ? it->get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                                 : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                       it->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!inRange) return Fail(std::string("\"") + key + "\" is out of range (" + it->dump() + ")");
        out = it->get<int>();
        return true;
    }
    bool Float(const char* key, float& out) {
        const auto it = _json.find(key);
        if (it == _json.end()) return Missing(key);
        if (!it->is_number()) return Fail(std::string("\"") + key + "\" is not a number");
        // The comparison is negated so that NaN fails too. It is made in double, before narrowing,
        // so 1e39 is refused rather than becoming an infinite float.
        if (!(std::abs(it->get<double>()) <= std::numeric_limits<float>::max()))
            return Fail(std::string("\"") + key + "\" is out of range (" + it->dump() + ")");
        out = it->get<float>();
        return true;
    }
    // A string, or null for none.
    bool Name(const char* key, std::string& out) {
        const auto it = _json.find(key);
        if (it == _json.end()) return Missing(key);
        if (!(it->is_string() || it->is_null())) return Fail(std::string("\"") + key + "\" is not a string");
        out = it->is_string() ? it->get<std::string>() : std::string();
        return true;
    }

    const std::string& error() const { return _error; }
    const std::string& missing() const { return _missing; }

private:
    // Returns true so that reading goes on and the caller's value stays as it was. Two missing
    // keys a and b build the list "a", "b", ready for the log text.
    bool Missing(const char* key) {
        _missing += (_missing.empty() ? "\"" : ", \"") + std::string(key) + "\"";
        return true;
    }
    bool Fail(std::string error) {
        _error = std::move(error);
        return false;
    }

    // Only a reference: the JSON value must outlive the reader.
    const Json& _json;
    std::string _error;
    std::string _missing;
};

// Fills `progress` (a new record) from the saved JSON; `missing` lists the keys the record lacks.
bool FromJson(const Json& json, GameProgress& progress, std::string& error, std::string& missing) {
    if (!json.is_object()) {
        error = "the saved record is not a JSON object";
        return false;
    }
    RecordReader read(json);
    // The chain stops at the first damaged value, when the fields before it are already filled, so
    // a caller must drop `progress` when this returns false. A missing key does not stop it.
    const bool ok = read.Int("currentCumulativeLevel", progress.currentCumulativeLevel) &&
                    read.Int("currentLoopNumber", progress.currentLoopNumber) &&
                    read.Int("totalPlayedLevelCount", progress.totalPlayedLevelCount) &&
                    read.Int("lastWaveId", progress.lastWaveId) &&
                    read.Float("lastLevelProgress", progress.lastLevelProgress) &&
                    read.Name("lastLevelName", progress.lastLevelName);
    error = read.error();
    missing = read.missing();
    return ok;
}

}  // namespace

void GameProgressSerializer::Init() {
    // These are static settings of the save package, not of this object, and must be in place
    // before a record is loaded or saved. Running Init again, from Awake and from the progress
    // manager, sets the same values.
    platform::SaveGame::SetEncrypt(true);
    platform::SaveGame::SetPassword(_password);
}

GameProgress GameProgressSerializer::Load() {
    std::string claimError;
    // A failed claim is remembered in _notSaving, so later loads neither claim again nor repeat
    // the warning. Loading carries on either way; it is Save that refuses.
    if (!_notSaving.empty() || !platform::SaveGame::Claim(_saveIdentifier, claimError)) {
        if (_notSaving.empty()) {
            _notSaving = claimError;
            platform::Log::Warning("Progress of this game will not be saved: " + claimError, this);
        }
    }
    if (!platform::SaveGame::Exists(_saveIdentifier)) return GameProgress{};
    Json json;
    std::string error;
    std::string missing;
    GameProgress progress;
    const auto result = platform::SaveGame::Load(_saveIdentifier, json, error);
    // Covers a file that Exists found but that is gone when it is read: this counts as no saved
    // progress, not as damage.
    if (result == platform::SaveGame::LoadResult::Missing) return GameProgress{};
    if (result == platform::SaveGame::LoadResult::Loaded && FromJson(json, progress, error, missing)) {
        if (!missing.empty()) {
            platform::Log::Warning("Saved progress " + platform::SaveGame::PathOf(_saveIdentifier) +
                                       " has no " + missing + "; the new record's values are used there",
                                   this);
        }
        // Zero and negative levels pass the reader's range check, since they fit an int, but
        // levels count from 1. A stored -3 is played as 1, and the file keeps -3 until the next
        // save.
        if (progress.currentCumulativeLevel < 1) {
            platform::Log::Warning("Saved progress has cumulative level " +
                                       std::to_string(progress.currentCumulativeLevel) +
                                       "; level 1 is played",
                                   this);
            progress.currentCumulativeLevel = 1;
        }
        return progress;
    }
    // Reached when the load failed or the record was damaged; `error` holds the reason from
    // whichever step failed.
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
    if (!_notSaving.empty()) {
        platform::Log::Error("Progress not saved: " + _notSaving, this);
        return;
    }
    if (_mustNotOverwrite) {
        platform::Log::Error("Progress not saved: the unreadable " +
                                 platform::SaveGame::PathOf(_saveIdentifier) +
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
