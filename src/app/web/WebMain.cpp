// The web game's entry: starts the engine on the page's canvas and hands the frame loop to the
// browser once the saved data is loaded. The page reads a small state object (window.gameState) for
// its loading screen and tests.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/AppSession.h"
#include "app/Replay.h"
#include "Game/UiRoot.h"
#include "gameplay/Player.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/openal/OpenAlOutput.h"
#include "platform/backend/web/LocalStorageStore.h"
#include "platform/backend/web/WebHapticsDevice.h"
#include "platform/backend/web/WebPlatform.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/packages/dynres/DynamicResolution.h"
#include "platform/packages/haptics/Haptics.h"
#include "platform/packages/savegame/SaveGame.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiPointerSystem.h"

// Page-side helpers, in JavaScript.
EM_JS(void, PublishState,
      (int frames, int touchMoves, int mouseDrags, int maxTouches, float lastX, float lastY, int width,
       int height, int renderers, int restoredContexts, int keyPresses, int hasHero, float heroX),
      {
          var s = window.gameState || (window.gameState = {});
          s.frames = frames;
          s.touchMoves = touchMoves;
          s.mouseDrags = mouseDrags;
          s.maxTouches = maxTouches;
          s.lastX = lastX;
          s.lastY = lastY;
          s.width = width;
          s.height = height;
          s.renderers = renderers;
          s.restoredContexts = restoredContexts;
          s.keyPresses = keyPresses;
          s.heroX = hasHero ? heroX : null;
          if (frames == 1 && window.onGameStarted) window.onGameStarted();
      });
// The render scale the dynamic resolution chose, for the page and its tests.
EM_JS(void, PublishRenderScale, (float scale), {
    var s = window.gameState || (window.gameState = {});
    s.renderScale = scale;
});
// Test hooks: window.gameTest.frameDelayMs makes every frame at least that much longer, and
// window.gameTest.resolutionFps sets the frame rate the dynamic resolution keeps (a software-rendered
// test browser cannot hold 60).
EM_JS(double, TestFrameDelay, (), {
    return (window.gameTest && window.gameTest.frameDelayMs) || 0;
});
EM_JS(int, TestResolutionFps, (), {
    return (window.gameTest && window.gameTest.resolutionFps) || 0;
});
// The analytics log, kept in the browser's storage with the saved data, read back by the page so that
// a player's report can include it: window.gameAnalytics() gives its text, window.downloadAnalytics()
// saves it as a file.
EM_JS(void, InstallAnalyticsReadback, (const char* path), {
    var file = UTF8ToString(path);
    window.gameAnalytics = function() {
        try {
            return FS.readFile(file, {encoding : "utf8"});
        } catch (e) {
            return "";
        }
    };
    window.downloadAnalytics = function() {
        var link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([window.gameAnalytics()], {type : "application/x-ndjson"}));
        link.download = "analytics.jsonl";
        link.click();
        URL.revokeObjectURL(link.href);
    };
});
// The game's screens for the page's tests: the level title while shown, the upgrade choice, the clock.
EM_JS(void, PublishScreens, (const char* levelTitle, int upgradeShown, float timeScale), {
    var s = window.gameState || (window.gameState = {});
    s.levelTitle = UTF8ToString(levelTitle);
    s.upgradeShown = !!upgradeShown;
    s.timeScale = timeScale;
});
// Test hook: window.gameTest.giveXp = N hands the game scene's hero N experience once.
EM_JS(double, TakeTestXp, (), {
    var t = window.gameTest;
    if (!t || !t.giveXp) return 0;
    var xp = t.giveXp;
    t.giveXp = 0;
    return xp;
});
// Test hook: window.gameTest.damageHero = N deals the game scene's hero N damage once.
EM_JS(double, TakeTestDamage, (), {
    var t = window.gameTest;
    if (!t || !t.damageHero) return 0;
    var damage = t.damageHero;
    t.damageHero = 0;
    return damage;
});
// The mute button's look and window.gameState.muted.
EM_JS(void, ShowMuted, (int muted), {
    var s = window.gameState || (window.gameState = {});
    s.muted = !!muted;
    var button = document.getElementById("mute");
    if (button) {
        button.classList.toggle("muted", !!muted);
        button.setAttribute("aria-pressed", muted ? "true" : "false");
    }
});
// The page's "?scene=" query (a content scene to start instead of the start scene), "" without one.
EM_JS(void, CopySceneQuery, (char* buffer, int size), {
    var scene = "";
    try {
        scene = new URLSearchParams(window.location.search).get("scene") || "";
    } catch (e) {
    }
    stringToUTF8(scene, buffer, size);
});
// "Save replay": window.gameReplay() gives this run so far as a replay's text, window.saveReplay()
// downloads it, for a bug report (`runner replay FILE` plays it again).
EM_JS(void, InstallReplaySaving, (), {
    window.gameReplay = function() { return UTF8ToString(_runner_replay_json()); };
    window.saveReplay = function() {
        var link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([window.gameReplay()], {type : "application/json"}));
        link.download = "runner-replay.json";
        link.click();
        URL.revokeObjectURL(link.href);
    };
});
EM_JS(void, ShowPageError, (const char* message), {
    if (window.onGameError) window.onGameError(UTF8ToString(message));
});

namespace {

// What the page can see of the running game: frames and the input the engine has taken in.
struct PageState {
    int frames = 0;
    int touchMoves = 0;  // frames in which a touch moved
    int mouseDrags = 0;  // frames in which the mouse moved with its button held
    int maxTouches = 0;  // most touches seen at once
    int restoredContexts = 0;
    int keyPresses = 0;  // keys that went down  // GL contexts given back after a loss
    float lastX = 0.0f, lastY = 0.0f;
    platform::Vector2 lastMouse{0.0f};
    platform::ObjRef<Player> hero;  // the game scene's hero, for the hero's place across the road
    platform::ObjRef<Game::UiRoot> ui;

    void Observe() {
        ++frames;
        const auto& touches = platform::Input::touches();
        maxTouches = std::max(maxTouches, static_cast<int>(touches.size()));
        for (const platform::Touch& t : touches) {
            if (t.phase == platform::TouchPhase::Moved) {
                ++touchMoves;
                lastX = t.position.x;
                lastY = t.position.y;
                break;
            }
        }
        const platform::Vector2 mouse = platform::Input::mousePosition();
        if (platform::Input::GetMouseButton(0) && mouse != lastMouse) {
            ++mouseDrags;
            lastX = mouse.x;
            lastY = mouse.y;
        }
        lastMouse = mouse;
        for (int k = 1; k < static_cast<int>(platform::KeyCode::Count); ++k) {
            if (platform::Input::GetKeyDown(static_cast<platform::KeyCode>(k))) ++keyPresses;
        }
    }

    void PublishUi() {
        if (!ui && frames % 30 == 1) ui = platform::Engine::Current().scene().FindObjectOfType<Game::UiRoot>();
        if (!ui) return;
        if (const double xp = TakeTestXp(); xp > 0.0 && hero) hero->AddXp(static_cast<float>(xp));
        if (const double damage = TakeTestDamage(); damage > 0.0 && hero) hero->TakeDamage(static_cast<float>(damage));
        PublishScreens(ui->ShownLevelTitle().c_str(), ui->IsUpgradePanelShown() ? 1 : 0, platform::Time::timeScale());
    }

    void Publish(int width, int height, int renderers) {
        // Looked for now and then only, so a scene without a hero costs no search each frame.
        if (!hero && frames % 30 == 1) hero = platform::Engine::Current().scene().FindObjectOfType<Player>();
        const float heroX = hero ? hero->transform().localPosition().x : 0.0f;
        PublishState(frames, touchMoves, mouseDrags, maxTouches, lastX, lastY, width, height, renderers,
                     restoredContexts, keyPresses, hero ? 1 : 0, heroX);
    }
};

void ShowError(const std::string& message) {
    ShowPageError(message.c_str());
}

// The page's mute button (#mute) switches the sound off and on.
EM_BOOL OnMuteClicked(int /*eventType*/, const EmscriptenMouseEvent* /*event*/, void* /*data*/) {
    platform::AudioEngine& audio = platform::AudioEngine::Of(platform::Engine::Current());
    audio.SetMuted(!audio.IsMuted());
    ShowMuted(audio.IsMuted() ? 1 : 0);
    return EM_TRUE;
}

void InstallMuteButton() {
    emscripten_set_click_callback("#mute", nullptr, EM_TRUE, OnMuteClicked);
    ShowMuted(0);
}

// The scene the page asks for. It only ever names a scene asset of the loaded content (the game finds
// no file by it), and anything but a plain asset path is refused.
bool SceneQuery(std::string& scene) {
    char buffer[128] = {};
    CopySceneQuery(buffer, sizeof buffer);
    scene = buffer;
    for (const char c : scene) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// This run from its start, as the page's "save replay" writes it.
app::Replay& PageReplay() {
    static app::Replay replay;
    return replay;
}

// Starts recording: what the run starts from, then every input fed and every frame's length.
void StartRecording(platform::Engine& engine, const std::string& scene) {
    app::Replay& replay = PageReplay();
    replay.contentHash = app::ContentHash("/content");
    replay.scene = scene;
    replay.seed = 0;
    platform::Input& input = platform::Input::Of(engine);
    replay.screenWidth = input.screenWidth();
    replay.screenHeight = input.screenHeight();
    replay.startSave = app::ReadSavedProgress();
    input.SetRecording(&replay.input);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* runner_replay_json() {
    static std::string text;
    app::Replay& replay = PageReplay();
    replay.finalState = app::StateHash(platform::Engine::Current());
    text = app::ToJson(replay);
    return text.c_str();
}

int main() {
    static auto engine = std::make_unique<platform::Engine>();
    static PageState state;
    static platform::WebPlatform web;
    platform::Application::SetPlatform(platform::WebPlatform::DetectPlatform(), true);
    platform::Haptics::SetDevice(std::make_unique<platform::WebHapticsDevice>());
    // The progress file goes to the browser's local storage: written at once, kept across visits.
    platform::SaveGame::SetStorage(
        std::make_unique<platform::KeyValueSaveStorage>(std::make_unique<platform::LocalStorageStore>()));
    std::string error;
    if (!web.Start(*engine, "#canvas", error)) {
        ShowError(error);
        return 1;
    }
    platform::UiPointerSystem::Of(*engine);
    if (auto output = platform::OpenAlOutput::Open(error)) {
        platform::AudioEngine::Of(*engine).SetOutput(std::move(output));
        InstallMuteButton();
    } else {
        std::fprintf(stderr, "%s; playing without sound\n", error.c_str());
        error.clear();
    }
    web.MountPersistentStorage("/persistent");
    platform::Application::SetPersistentDataPath("/persistent");
    InstallAnalyticsReadback(platform::Analytics::LogPath().c_str());
    InstallReplaySaving();

    static auto renderer = std::make_unique<platform::GlRenderer>();
    web.OnContextRestored([] {
        // The old renderer's GL objects died with the old context: drop them without deleting them.
        (void)renderer.release();
        renderer = std::make_unique<platform::GlRenderer>();
        ++state.restoredContexts;
    });
    web.RunMainLoop([](float delta, int width, int height) {
        static bool started = false, failed = false;
        if (failed) return;
        if (!started) {
            if (!web.persistentStorageReady()) return;  // the saved progress is still loading
            started = true;
            std::string scene;
            if (!SceneQuery(scene)) {
                failed = true;
                ShowError("The page asks for the scene \"" + scene + "\", which is not a scene name.");
                return;
            }
            StartRecording(*engine, scene);
            const app::StartResult start = app::StartGame("/content", scene);
            if (!start.ok) {
                failed = true;
                std::string all;
                for (const std::string& e : start.errors)
                    all += e + "\n";
                std::fputs(all.c_str(), stderr);
                ShowError("The game's content does not load:\n" + all);
                return;
            }
        }
        if (const int fps = TestResolutionFps(); fps > 0) {
            if (auto* resolution = engine->scene().FindObjectOfType<platform::DynamicResolution>())
                resolution->targetFps = fps;
        }
        if (const double delay = TestFrameDelay(); delay > 0.0) {
            const double until = emscripten_get_now() + delay;
            while (emscripten_get_now() < until) {
            }
        }
        PageReplay().frameTimes.push_back(delta);
        engine->Frame(delta);
        state.Observe();
        int renderers = 0;
        if (!web.contextLost()) renderers = renderer->Render(*engine, width, height).renderers;
        state.Publish(width, height, renderers);
        state.PublishUi();
        PublishRenderScale(platform::DynamicResolution::RenderScale());
    });
    return 0;
}
