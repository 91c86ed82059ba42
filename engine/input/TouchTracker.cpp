#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {

namespace {
bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void TouchTracker::BeginFrame() {
    std::erase_if(slots_, [](const Slot& s) { return IsOver(s.touch.phase); });
    for (Slot& s : slots_) {
        s.touch.deltaPosition = Vector2(0.0f);
        if (s.endPending) {
            s.touch.phase = s.pendingPhase;
            s.endPending = false;
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
    }
}

void TouchTracker::EndFrame() {
    touches_.clear();
    for (const Slot& s : slots_) touches_.push_back(s.touch);
}

TouchTracker::Slot* TouchTracker::FindLive(int64_t key) {
    for (Slot& s : slots_)
        if (s.key == key && !s.endPending && !IsOver(s.touch.phase)) return &s;
    return nullptr;
}

int TouchTracker::FreeId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.touch.fingerId == id; });
        if (!used) return id;
    }
}

void TouchTracker::Down(int64_t key, bool useKeyAsId, Vector2 position) {
    if (FindLive(key)) {  // a second down without an up: treat as a move
        Move(key, position);
        return;
    }
    Slot s;
    s.key = key;
    s.touch.fingerId = useKeyAsId ? static_cast<int>(key) : FreeId();
    s.touch.phase = TouchPhase::Began;
    s.touch.position = position;
    slots_.push_back(s);
}

void TouchTracker::Move(int64_t key, Vector2 position) {
    Slot* s = FindLive(key);
    if (!s) return;
    s->touch.deltaPosition += position - s->touch.position;
    s->touch.position = position;
    if (s->touch.phase == TouchPhase::Stationary && s->touch.deltaPosition != Vector2(0.0f))
        s->touch.phase = TouchPhase::Moved;
}

void TouchTracker::Finish(int64_t key, Vector2 position, TouchPhase phase, bool hasPosition) {
    Slot* s = FindLive(key);
    if (!s) return;
    if (hasPosition) {
        s->touch.deltaPosition += position - s->touch.position;
        s->touch.position = position;
    }
    if (s->touch.phase == TouchPhase::Began) {
        s->endPending = true;
        s->pendingPhase = phase;
    } else {
        s->touch.phase = phase;
    }
}

void TouchTracker::Up(int64_t key, Vector2 position) { Finish(key, position, TouchPhase::Ended, true); }

void TouchTracker::Cancel(int64_t key) { Finish(key, {}, TouchPhase::Canceled, false); }

void TouchTracker::CancelAll() {
    for (size_t i = 0; i < slots_.size(); ++i) Cancel(slots_[i].key);
}

bool TouchTracker::HasFingers() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.key != kMouseKey; });
}

void TouchTracker::MouseButton(bool down, Vector2 position) {
    if (down) {
        if (!HasFingers()) {
            Down(kMouseKey, false, position);
            if (Slot* s = FindLive(kMouseKey)) s->touch.fingerId = Touch::kMouseFingerId;
        }
    } else {
        Up(kMouseKey, position);
    }
}

void TouchTracker::MouseMove(Vector2 position) { Move(kMouseKey, position); }

}  // namespace engine
