#pragma once
// The save-game package: records saved and loaded by identifier as JSON, encrypted when switched on.
// A record lives at "{0}/{1}" of the persistent data path and the identifier, in the current storage
// (files by default).

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/packages/savegame/SaveStorage.h"

namespace platform {

class SaveGame {
public:
    using Json = nlohmann::ordered_json;

    // The longest text a record may have. A record is a few hundred bytes; anything past this is damage,
    // refused before it is read.
    static constexpr std::size_t kMaxRecordBytes = 64 * 1024;

    // Encryption applies to every later save and load.
    static void SetEncrypt(bool encrypt);
    static bool encrypt();
    // The password of the encryption; kept in memory only, never written or logged.
    static void SetPassword(std::string password);

    static void SetStorage(std::unique_ptr<SaveStorage> storage);
    static SaveStorage& Storage();

    static std::string PathOf(const std::string& identifier);
    static bool Exists(const std::string& identifier);
    // Makes this process the only one that saves under the identifier while it runs (see SaveStorage).
    static bool Claim(const std::string& identifier, std::string& error);
    // Compact UTF-8 JSON, then (encrypted) Base64 of it, as the whole text under the identifier. Refused
    // when another process holds the claim, or when the text would be longer than kMaxRecordBytes.
    static bool Save(const std::string& identifier, const Json& value, std::string& error);

    enum class LoadResult { Loaded, Missing, Damaged };
    // Missing: nothing saved under the identifier (a warning is logged). Damaged: something is there but
    // it is not a text of at most kMaxRecordBytes that decodes and parses; `error` says which layer failed.
    static LoadResult Load(const std::string& identifier, Json& value, std::string& error);
    // Keeps a damaged record under a new name beside it; returns that path ("" with `error` on failure).
    static std::string MoveAside(const std::string& identifier, std::string& error);
};

}  // namespace platform
