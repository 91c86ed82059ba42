#pragma once
// The scene's sun: a directional light shining along its object's +Z, with optional shadows.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/LiveRegistry.h"

namespace engine {

/// Only directional lights are drawn; the render system uses the first live one.
class Light : public Behaviour {
public:
    ~Light() override;

    Color color = Color::White();
    float intensity = 1.0f;
    bool shadows = true;
    /// 0 = no darkening, 1 = full shadow.
    float shadowStrength = 0.8f;

    /// The light the renderer uses this frame (lowest instance id among the live ones), or null.
    static Light* Sun();
    /// This light as the renderer takes it.
    DirectionalLightState State() const;

    void OnEnable() override { LiveRegistry<Light>::Add(this); }
    void OnDisable() override { LiveRegistry<Light>::Remove(this); }

    static void Describe(Fields<Light>& f);

private:
    friend class LiveRegistry<Light>;
    int liveIndex_ = -1;
};

}  // namespace engine
