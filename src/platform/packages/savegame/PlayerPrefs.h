#pragma once
// The player's preferences (sound on, vibration on, hints seen): small named values kept beside the
// saved progress, in the save-game package's storage (a file in the data folder, the browser's local
// storage on the web), as plain JSON under "Preferences". Every change is written at once; they are read
// again when the data folder changes. A stored text that does not read back is kept aside as damaged and
// the defaults are used.

#include <string>

namespace platform {

class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);

    // Forgets what was read, so the next call reads the store again (a new data folder, tests).
    static void Reload();

    static constexpr const char* kIdentifier = "Preferences";
};

}  // namespace platform
