// The three per-frame walks, the hottest loop of the engine. This file is built without speculative
// devirtualisation (see src/CMakeLists.txt): seeing no override of Update here, GCC would test every
// call against the empty Component::Update, which nothing in these lists is.

#include "platform/scene/Scene.h"

namespace platform {

template <class Call>
void Scene::Walk(FrameListIndex which, Call call) {
    // Components added during the walk wait for the next frame. The arrays cannot move while it runs,
    // so their addresses are read once; the flags are read afresh, as any call may switch one.
    FrameList& list = _frameLists[which];
    struct Guard {
        FrameList& list;
        ~Guard() { EndWalk(list); }
    } guard{list};
    ++list.walking;
    Component* const* const items = list.items.data();
    const std::uint8_t* const runs = list.runs.data();
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (runs[i]) call(*items[i]);
    }
}

void Scene::EndWalk(FrameList& list) {
    if (--list.walking > 0 || list.pending.empty()) return;
    list.items.insert(list.items.end(), list.pending.begin(), list.pending.end());
    list.runs.insert(list.runs.end(), list.pendingRuns.begin(), list.pendingRuns.end());
    list.pending.clear();
    list.pendingRuns.clear();
}

void Scene::RunFixedUpdate() {
    Walk(kFixedUpdateList, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunStartsAndUpdate() {
    RunPendingStarts();
    Walk(kUpdateList, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    Walk(kLateUpdateList, [](Component& c) { c.LateUpdate(); });
}

}  // namespace platform
