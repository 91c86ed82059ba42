#pragma once
// What layout groups ask of their children, and the two kinds of layout controllers.

namespace engine {

/// A component that reports sizes for layout. Values below 0 mean "no opinion". Axis 0 is the
/// width, 1 the height. Among the elements of one object the highest layoutPriority with an
/// opinion wins (largest value on ties).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Called children-first before the sizes of `axis` are read (the width pass runs before the height pass).
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual float MinSize(int /*axis*/) const { return -1.0f; }
    virtual float PreferredSize(int /*axis*/) const { return -1.0f; }
    virtual float FlexibleSize(int /*axis*/) const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

/// Sets rectangle sizes and positions, parents before children, width pass before height pass.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(int axis) = 0;
};

/// Sets its own object's size (content size fitter). Runs before the groups of the same object.
class ILayoutSelfController : public ILayoutController {};

/// Places and sizes its children (layout groups).
class ILayoutGroup : public ILayoutController {};

/// Lets a child opt out of its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
