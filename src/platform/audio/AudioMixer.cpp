/*
 * Reads and writes a mixer's exposed parameters by exact name with a linear scan: the first match
 * wins, and an unknown name changes nothing and returns false.
 */
#include "platform/audio/AudioMixer.h"

namespace platform {

bool AudioMixer::SetFloat(std::string_view name, float value) {
    for (MixerParameter& parameter : exposedParameters) {
        if (parameter.name == name) {
            parameter.value = value;
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    for (const MixerParameter& parameter : exposedParameters) {
        if (parameter.name == name) {
            value = parameter.value;
            return true;
        }
    }
    return false;
}

}  // namespace platform
