/*
 * Sends the cutoff to the mixer on each update, provided both mixer and player are set.
 */
#include "Game/PlayerHpAudioEffect.h"

#include "gameplay/Player.h"

namespace Game {

void PlayerHpAudioEffect::Update() {
    if (_mixer && _player) _mixer->SetFloat(platform::AudioMixer::kMasterLowpassCutoff, GetFrequencyCutoff());
}

float PlayerHpAudioEffect::GetFrequencyCutoff() const {
    const float hp01 = _player ? _player->Hp01() : 1.0f;
    // At half health the default cutoffs give 0.5 * 21700 + 300 = 11150.
    return hp01 * static_cast<float>(_maxHpFrequencyCutoff - _minHpFrequencyCutoff) +
           static_cast<float>(_minHpFrequencyCutoff);
}

}  // namespace Game
