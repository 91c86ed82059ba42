#pragma once
// Runs the layout of a subtree: sizes children first, then rectangles parents first.

#include <vector>

namespace engine {

class GameObject;
class RectTransform;

/// The UI system rebuilds every canvas once per frame after LateUpdate; code that needs positions
/// at once (right after adding children to a layout group) calls ForceRebuildLayoutImmediate.
class LayoutRebuilder {
public:
    /// Lays out `root` and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    /// Same for the subtree of `root` (a canvas): also re-applies every RectTransform's anchors, so
    /// children follow a parent whose size changed.
    static void RebuildTree(GameObject& root);

private:
    static void Collect(GameObject& go, bool parentIsGroup, bool isRoot, std::vector<GameObject*>& nodes,
                        std::vector<RectTransform*>* allRects);
    static void Run(const std::vector<GameObject*>& nodes);
};

}  // namespace engine
