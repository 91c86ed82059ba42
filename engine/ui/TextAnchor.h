#pragma once
// Nine-way alignment of text in its rectangle and of children in a layout group.
//
// The enumeration itself is the renderer's (world-space labels align with the same nine anchors),
// so the program has one `engine::TextAnchor` and one list of its member names.

#include "engine/render/components/TextMesh.h"

namespace engine {

/// 0, 0.5 or 1 along x (left to right).
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// 0, 0.5 or 1 along y measured from the top (upper = 0).
inline float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
