/*
 * Saves and loads JSON records through layers of text over a replaceable storage. Save claims the
 * identifier, dumps the JSON, encodes it as Base64, encrypts it when switched on, checks the
 * length and writes; Load undoes the layers in reverse and stops at the first that fails. The
 * switch, password and storage are shared by the whole process, so they must be set before the
 * calls they are meant for.
 */
#include "platform/packages/savegame/SaveGame.h"

#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/packages/savegame/Base64.h"
#include "platform/packages/savegame/SaveGameCipher.h"

namespace platform {
namespace {

struct SaveGameState {
    bool encrypt = false;
    std::string password;
    std::unique_ptr<SaveStorage> storage = std::make_unique<FileSaveStorage>();
};

// Built on first use, so it is ready even for a call made while other statics are being set up.
SaveGameState& Saves() {
    static SaveGameState state;
    return state;
}

}  // namespace

void SaveGame::SetEncrypt(bool encrypt) {
    Saves().encrypt = encrypt;
}
bool SaveGame::encrypt() {
    return Saves().encrypt;
}
void SaveGame::SetPassword(std::string password) {
    Saves().password = std::move(password);
}

// Null brings back the file storage, so Storage() has an object to return. References taken from
// Storage() earlier end with the object replaced here.
void SaveGame::SetStorage(std::unique_ptr<SaveStorage> storage) {
    Saves().storage = storage ? std::move(storage) : std::make_unique<FileSaveStorage>();
}
SaveStorage& SaveGame::Storage() {
    return *Saves().storage;
}

std::string SaveGame::PathOf(const std::string& identifier) {
    return Application::persistentDataPath() + "/" + identifier;
}

bool SaveGame::Exists(const std::string& identifier) {
    return Storage().Exists(PathOf(identifier));
}

bool SaveGame::Claim(const std::string& identifier, std::string& error) {
    return Storage().Claim(PathOf(identifier), error);
}

bool SaveGame::Save(const std::string& identifier, const Json& value, std::string& error) {
    if (!Claim(identifier, error)) return false;
    // Text that is not UTF-8 (a level named by odd file bytes) is written with replacement characters.
    std::string text = Base64::Encode(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    if (Saves().encrypt) text = SaveGameCipher::Encrypt(text, Saves().password);
    // Measured on the final text, as Load applies the same limit to what it reads. Base64 adds a
    // third and an encrypted record is encoded twice, so its JSON can fill only about nine
    // sixteenths of the limit.
    if (text.size() > kMaxRecordBytes) {
        error = "the record would take " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(kMaxRecordBytes) + " a save can have";
        return false;
    }
    return Storage().Write(PathOf(identifier), text, error);
}

SaveGame::LoadResult SaveGame::Load(const std::string& identifier, Json& value, std::string& error) {
    const std::string path = PathOf(identifier);
    if (!Storage().Exists(path)) {
        Log::Warning("Save game: nothing saved under \"" + identifier + "\" (" + path + ")");
        error = "no save at " + path;
        return LoadResult::Missing;
    }
    std::string text;
    if (!Storage().Read(path, kMaxRecordBytes, text, error)) return LoadResult::Damaged;
    // The record does not say whether it is encrypted; the current switch decides, so it must
    // match the one used when saving.
    if (Saves().encrypt) {
        std::string decrypted;
        if (!SaveGameCipher::Decrypt(text, Saves().password, decrypted, error)) return LoadResult::Damaged;
        text = std::move(decrypted);
    }
    std::vector<std::uint8_t> json;
    if (!Base64::Decode(text, json, error)) {
        // Decode's messages begin with "not Base64", which completes this sentence.
        error = "the decrypted text is " + error;
        return LoadResult::Damaged;
    }
    // With exceptions off a parse error gives a discarded value, and it replaces what the caller
    // had in value.
    value = Json::parse(json.begin(), json.end(), nullptr, false);
    if (value.is_discarded()) {
        error = "the saved record is not valid JSON";
        return LoadResult::Damaged;
    }
    return LoadResult::Loaded;
}

std::string SaveGame::MoveAside(const std::string& identifier, std::string& error) {
    return Storage().MoveAside(PathOf(identifier), ".damaged", error);
}

}  // namespace platform
