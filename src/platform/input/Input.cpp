/*
 * Turns raw touch, mouse and key events into a state that stays fixed between commits. The feeding
 * calls change only the pending side: the touch list, the latest up/down states and the press and
 * release marks. BeforeUpdate copies that side into the committed fields and clears the marks, and
 * the queries read the committed fields alone. Feeding calls also pass through Record, which
 * appends them to an attached recording. The static queries go through Current and fall back to
 * empty answers when it returns nullptr.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace platform {
namespace {

const std::vector<Touch> kNoTouches;

// Index 0 doubles as "no such key": values outside the enum's range land there, and callers treat
// it as false, so Key never sets slot 0 and the key queries never read it.
int KeyIndex(KeyCode key) {
    const int index = static_cast<int>(key);
    return index > 0 && index < static_cast<int>(KeyCode::Count) ? index : 0;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtons;
}

}  // namespace

Input* Input::Current() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<Input>() : nullptr;
}

Input& Input::Of(Engine& engine) {
    if (Input* input = engine.FindSystem<Input>()) return *input;
    return engine.AddSystem<Input>();
}

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& all = touches();
    if (index < 0 || index >= static_cast<int>(all.size())) return {};
    return all[static_cast<std::size_t>(index)];
}

// The reference stays bound to the same vector, but each commit swaps in new contents, so
// iterators and element pointers should not be kept across frames.
const std::vector<Touch>& Input::touches() {
    const Input* input = Current();
    return input ? input->_touches : kNoTouches;
}

Vector2 Input::mousePosition() {
    const Input* input = Current();
    return input ? input->_mousePosition : Vector2{0.0f};
}

bool Input::GetMouseButton(int button) {
    const Input* input = Current();
    return input && input->mouseHeld(button);
}
bool Input::GetMouseButtonDown(int button) {
    const Input* input = Current();
    return input && input->mousePressedThisFrame(button);
}
bool Input::GetMouseButtonUp(int button) {
    const Input* input = Current();
    return input && input->mouseReleasedThisFrame(button);
}
bool Input::GetKey(KeyCode key) {
    const Input* input = Current();
    return input && input->keyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const Input* input = Current();
    return input && input->keyPressedThisFrame(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const Input* input = Current();
    return input && input->keyReleasedThisFrame(key);
}

bool Input::mouseHeld(int button) const {
    return ValidButton(button) && _mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::mousePressedThisFrame(int button) const {
    return ValidButton(button) && _mouseDownFrame[static_cast<std::size_t>(button)];
}
bool Input::mouseReleasedThisFrame(int button) const {
    return ValidButton(button) && _mouseUpFrame[static_cast<std::size_t>(button)];
}
bool Input::keyHeld(KeyCode key) const {
    return KeyIndex(key) && _keyHeld[static_cast<std::size_t>(KeyIndex(key))];
}
bool Input::keyPressedThisFrame(KeyCode key) const {
    return KeyIndex(key) && _keyDownFrame[static_cast<std::size_t>(KeyIndex(key))];
}
bool Input::keyReleasedThisFrame(KeyCode key) const {
    return KeyIndex(key) && _keyUpFrame[static_cast<std::size_t>(KeyIndex(key))];
}

Input::PendingTouch* Input::FindPending(int id) {
    for (auto& t : _pending) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

const Touch* Input::FindPrevious(int id) const {
    for (const auto& t : _touches) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

void Input::Record(InputEvent::Kind kind, int a, int b, Vector2 position) {
    // The frame stamp is the clock's count at the moment of feeding, so an event fed between two
    // BeginFrame calls carries the number of the earlier one.
    if (_recording && !_withinReleaseAll) _recording->events.push_back({Time::frameCount(), kind, a, b, position});
}

void Input::TouchDown(int id, Vector2 position) {
    Record(InputEvent::Kind::TouchDown, id, 1, position);
    PendingTouch* touch = FindPending(id);
    // A second down for an id still in the list overwrites its entry, which keeps ids unique in
    // _pending; FindPending relies on that by returning the first match.
    if (!touch) {
        _pending.push_back({});
        touch = &_pending.back();
    }
    *touch = PendingTouch{id, position, true, true, false};
}

void Input::TouchMove(int id, Vector2 position) {
    Record(InputEvent::Kind::TouchMove, id, 1, position);
    // Moves for a lifted or unknown finger are dropped, so the position given by TouchUp is the
    // one the last phase reports.
    if (PendingTouch* touch = FindPending(id); touch && touch->down) touch->position = position;
}

void Input::TouchUp(int id, Vector2 position) {
    Record(InputEvent::Kind::TouchUp, id, 0, position);
    if (PendingTouch* touch = FindPending(id)) {
        touch->position = position;
        // The entry is only marked here, not erased, so that the next commit can still report it
        // as Ended before removing it.
        touch->down = false;
    }
}

void Input::TouchCancel(int id) {
    Record(InputEvent::Kind::TouchCancel, id, 0);
    if (PendingTouch* touch = FindPending(id)) {
        touch->down = false;
        touch->canceled = true;
    }
}

void Input::MouseMove(Vector2 position) {
    Record(InputEvent::Kind::MouseMove, 0, 0, position);
    _pendingMouse = position;
}

void Input::MouseButton(int button, bool down) {
    Record(InputEvent::Kind::MouseButton, button, down ? 1 : 0);
    if (!ValidButton(button)) return;
    const auto b = static_cast<std::size_t>(button);
    // Marks are set on a change of state only, so a repeated down does not count as a new press. A
    // press and release between two commits leaves both marks set and _mouseDown false: that frame
    // reads pressed and released, but not held.
    if (down && !_mouseDown[b]) _mousePressed[b] = true;
    if (!down && _mouseDown[b]) _mouseReleased[b] = true;
    _mouseDown[b] = down;
}

void Input::Key(KeyCode key, bool down) {
    Record(InputEvent::Kind::Key, static_cast<int>(key), down ? 1 : 0);
    const int index = KeyIndex(key);
    if (!index) return;
    const auto k = static_cast<std::size_t>(index);
    if (down && !_keyDown[k]) _keyPressed[k] = true;
    if (!down && _keyDown[k]) _keyReleased[k] = true;
    _keyDown[k] = down;
}

void Input::ReleaseAll() {
    // Recorded before the flag goes up, since Record is silent while it is set; one ReleaseAll
    // event then stands for all the calls below.
    Record(InputEvent::Kind::ReleaseAll, 0, 0);
    const bool outer = !_withinReleaseAll;
    _withinReleaseAll = true;
    // TouchCancel changes flags in place and neither adds nor removes entries, so the loop's
    // iterators stay valid.
    for (auto& t : _pending)
        TouchCancel(t.id);
    for (int b = 0; b < kMouseButtons; ++b)
        MouseButton(b, false);
    for (int k = 1; k < kKeys; ++k)
        Key(static_cast<KeyCode>(k), false);
    if (outer) _withinReleaseAll = false;
}

void Input::SetScreenSize(int width, int height) {
    // Compared after clamping to at least 1, so repeating the same size, or 0 where 1 is stored,
    // adds nothing to the recording.
    if (std::max(width, 1) == _screenWidth && std::max(height, 1) == _screenHeight) return;
    Record(InputEvent::Kind::ScreenSize, width, height);
    _screenWidth = std::max(width, 1);
    _screenHeight = std::max(height, 1);
}

void Input::BeforeUpdate() {
    // Built into the kept scratch list (the previous frame's touches stay readable for the deltas),
    // then swapped in: neither list gives its storage back, so a held finger allocates nothing.
    std::vector<Touch>& touches = _nextTouches;
    touches.clear();
    for (PendingTouch& p : _pending) {
        // A touch that has just begun ignores any earlier touch with the same id; otherwise a
        // reused id would report a jump from the old finger's last position.
        const Touch* previous = p.began ? nullptr : FindPrevious(p.id);
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = previous ? p.position - previous->position : Vector2{0.0f};
        // The order of the tests matters: a cancelled touch is also not down, so it would read as
        // Ended if that were tested first. Began comes after both, so a touch that starts and
        // lifts between two commits is reported as Ended.
        if (p.canceled) {
            t.phase = TouchPhase::Canceled;
        } else if (!p.down) {
            t.phase = TouchPhase::Ended;
        } else if (p.began) {
            t.phase = TouchPhase::Began;
        } else {
            t.phase = t.deltaPosition == Vector2{0.0f} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        p.began = false;
        touches.push_back(t);
    }
    // Runs after the list is built, so an ended or cancelled touch appears in exactly one commit.
    std::erase_if(_pending, [](const PendingTouch& p) { return !p.down; });
    _touches.swap(touches);

    // Several moves between commits collapse into the last position.
    _mousePosition = _pendingMouse;
    for (std::size_t b = 0; b < kMouseButtons; ++b) {
        _mouseHeld[b] = _mouseDown[b];
        _mouseDownFrame[b] = _mousePressed[b];
        _mouseUpFrame[b] = _mouseReleased[b];
        // Clearing the marks makes a press or release last one commit, while the held state
        // carries on until the raw state changes.
        _mousePressed[b] = _mouseReleased[b] = false;
    }
    for (std::size_t k = 0; k < kKeys; ++k) {
        _keyHeld[k] = _keyDown[k];
        _keyDownFrame[k] = _keyPressed[k];
        _keyUpFrame[k] = _keyReleased[k];
        _keyPressed[k] = _keyReleased[k] = false;
    }
}

}  // namespace platform
