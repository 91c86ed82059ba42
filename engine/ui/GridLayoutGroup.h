#pragma once
// Children in a grid of equal cells.

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
/// Flexible: as many columns as fit the width; otherwise a fixed number of columns or rows.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <>
struct EnumNames<GridCorner> {
    static std::span<const std::pair<GridCorner, const char*>> Get() {
        static const std::pair<GridCorner, const char*> n[] = {{GridCorner::UpperLeft, "UpperLeft"},
                                                               {GridCorner::UpperRight, "UpperRight"},
                                                               {GridCorner::LowerLeft, "LowerLeft"},
                                                               {GridCorner::LowerRight, "LowerRight"}};
        return n;
    }
};
template <>
struct EnumNames<GridAxis> {
    static std::span<const std::pair<GridAxis, const char*>> Get() {
        static const std::pair<GridAxis, const char*> n[] = {{GridAxis::Horizontal, "Horizontal"},
                                                             {GridAxis::Vertical, "Vertical"}};
        return n;
    }
};
template <>
struct EnumNames<GridConstraint> {
    static std::span<const std::pair<GridConstraint, const char*>> Get() {
        static const std::pair<GridConstraint, const char*> n[] = {
            {GridConstraint::Flexible, "Flexible"},
            {GridConstraint::FixedColumnCount, "FixedColumnCount"},
            {GridConstraint::FixedRowCount, "FixedRowCount"}};
        return n;
    }
};

/// Every child gets `cellSize`; cells fill along `startAxis` from `startCorner`, `spacing` apart,
/// and the block of cells is placed by the child alignment.
class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void SetLayout(int axis) override;
    static void Describe(Fields<GridLayoutGroup>& f);

protected:
    void CalculateAxis(int axis) override;

private:
    int count() const { return static_cast<int>(rectChildren().size()); }
    int constraintCountSafe() const { return constraintCount < 1 ? 1 : constraintCount; }
};

}  // namespace engine
