#pragma once
// Stores and loads the progress record through the save-game package under "RunnerProgress", encrypted.
// A record that cannot be read is kept aside under a new name and play starts from a new record; a record
// that lacks a key (written by another version) takes the new record's value there. While another running
// game saves to the same folder, this one plays on the progress it loaded and saves nothing.

#include <string>

#include "Game/SaveLoad/GameProgress.h"
#include "platform/scene/Behaviour.h"

namespace Game::SaveLoad {

class GameProgressSerializer : public platform::Behaviour {
public:
    static constexpr const char* _saveIdentifier = "RunnerProgress";

    void Awake() override { Init(); }

    // Switches the package's encryption on, with this serializer's password.
    void Init();
    GameProgress Load();
    void Save(const GameProgress& progress);

    template <class V>
    void Fields(V& v) {
        v("_password", _password);
    }

private:
    // Saves written under one password cannot be read under another.
    std::string _password = "Tq8vLm2Rx4";
    bool _mustNotOverwrite = false;  // an unreadable file stayed in place
    std::string _notSaving;          // why this game cannot save (another game holds the folder)
};

}  // namespace Game::SaveLoad
