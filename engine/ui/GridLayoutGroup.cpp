#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
int CeilDiv(int a, int b) { return b <= 0 ? 0 : static_cast<int>((static_cast<long long>(a) + b - 1) / b); }

// Cells of `cell` size `spacing` apart that fit in `space`.
int CellsThatFit(float space, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::Describe(Fields<GridLayoutGroup>& f) {
    LayoutGroup::Describe(f);
    f.Field("cellSize", &GridLayoutGroup::cellSize);
    f.Field("spacing", &GridLayoutGroup::spacing);
    f.Field("startCorner", &GridLayoutGroup::startCorner);
    f.Field("startAxis", &GridLayoutGroup::startAxis);
    f.Field("constraint", &GridLayoutGroup::constraint);
    f.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::CalculateAxis(int axis) {
    const int n = count();
    if (axis == 0) {
        int minColumns, preferredColumns;
        if (constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCountSafe();
        } else if (constraint == GridConstraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(n, constraintCountSafe());
        } else {
            minColumns = 1;
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        const float pad = static_cast<float>(padding.horizontal());
        SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                              pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
        return;
    }
    int minRows;
    if (constraint == GridConstraint::FixedColumnCount) {
        minRows = CeilDiv(n, constraintCountSafe());
    } else if (constraint == GridConstraint::FixedRowCount) {
        minRows = constraintCountSafe();
    } else {
        const RectTransform* rt = rectTransform();
        const float width = rt ? rt->size().x : 0.0f;
        const int columns = CellsThatFit(width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        minRows = CeilDiv(n, columns);
    }
    const float space =
        static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto& children = rectChildren();
    const int n = count();
    if (axis == 0) {
        // Sizes first; positions are set in the height pass, when both axes are known.
        for (RectTransform* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const RectTransform* rt = rectTransform();
    if (!rt || n == 0) return;
    const Vector2 size = rt->size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cellCountX = constraintCountSafe();
        if (n > cellCountX) cellCountY = CeilDiv(n, cellCountX);
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellCountY = constraintCountSafe();
        if (n > cellCountY) cellCountX = CeilDiv(n, cellCountY);
    } else {
        cellCountX = CellsThatFit(size.x - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        cellCountY = CellsThatFit(size.y - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == GridAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, CeilDiv(n, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, CeilDiv(n, cellsPerMainAxis));
    }
    const Vector2 required(static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == GridAxis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace engine
