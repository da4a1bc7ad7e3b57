#pragma once
// Vibrates the phone in three strengths. The way to vibrate (rich haptics, plain vibration with a
// strength, or nothing) is chosen once at creation from what the device reports, and every request
// is passed on at once while vibrations are enabled.

#include <memory>

#include "gameplay/VibrationConfiguration.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"

class VibrationManager : public platform::Behaviour {
public:
    // A way to vibrate. The plain state does nothing (platforms other than Android and iOS).
    class State {
    public:
        explicit State(const VibrationConfiguration* config) : _config(config) {}
        virtual ~State() = default;
        void VibrateLow() { Vibrate(0); }
        void VibrateMedium() { Vibrate(1); }
        void VibrateHigh() { Vibrate(2); }

    protected:
        virtual void Vibrate(int /*index*/) {}
        // False (after an error naming the list) when the configuration has no entry `index` in it.
        bool HasEntry(std::size_t count, int index, const char* list) const;
        const VibrationConfiguration* _config;
    };
    // Rich haptics: a continuous haptic with the configured intensity, sharpness and duration.
    class HapticState : public State {
    public:
        using State::State;

    protected:
        void Vibrate(int index) override;
    };
    // Plain vibration with the configured milliseconds and amplitude.
    class AndroidState : public State {
    public:
        using State::State;

    protected:
        void Vibrate(int index) override;
    };
    // iOS without rich haptics: nothing.
    class IOSState : public State {
    public:
        using State::State;
    };

    static VibrationManager* Instance();

    void VibrateLow();
    void VibrateMedium();
    void VibrateHigh();

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    platform::Event<bool> EnabledChanged;

    // The chosen way to vibrate; none for a manager that did not register.
    const State* state() const { return _state.get(); }

    void Awake() override;
    void OnDestroy() override;

    std::string TypeName() const override { return "VibrationManager"; }

    template <class V>
    void Fields(V& v) {
        v("_config", _config);
    }

private:
    VibrationConfiguration* _config = nullptr;
    std::unique_ptr<State> _state;
    bool _enabled = true;
};
