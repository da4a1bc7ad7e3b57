#pragma once
// The browser's local storage as a key-value store, for the save-game package on the web:
//   SaveGame::SetStorage(std::make_unique<KeyValueSaveStorage>(std::make_unique<LocalStorageStore>()));
// Values are kept as UTF-8 strings; a browser that refuses to store (private mode, full quota) makes
// Set return false, so the save reports the failure instead of losing it silently.

#include <string>

#include "platform/packages/savegame/SaveStorage.h"

namespace platform {

class LocalStorageStore final : public KeyValueStore {
public:
    bool Has(const std::string& key) override;
    std::string Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
};

}  // namespace platform
