#pragma once
// Scene-wide lighting settings set by designers: ambient light, fog, sky gradient, shadow reach.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/LiveRegistry.h"

namespace engine {

/// One per scene; the render system uses the first live one, or the defaults without any.
/// The fields mirror EnvironmentSettings (flat, as scene files write them).
class RenderEnvironment : public Behaviour {
public:
    ~RenderEnvironment() override;

    Color ambientLight = EnvironmentSettings{}.ambientLight;
    FogMode fogMode = FogMode::Off;
    Color fogColor = FogSettings{}.color;
    float fogStartDistance = FogSettings{}.startDistance;
    float fogEndDistance = FogSettings{}.endDistance;
    float fogDensity = FogSettings{}.density;
    Color skyTop = SkyGradient{}.top;
    Color skyHorizon = SkyGradient{}.horizon;
    Color skyBottom = SkyGradient{}.bottom;
    float skyExponent = SkyGradient{}.exponent;
    float shadowDistance = EnvironmentSettings{}.shadowDistance;
    int shadowMapSize = EnvironmentSettings{}.shadowMapSize;

    /// The live environment with the lowest instance id, or null.
    static RenderEnvironment* Current();
    /// The settings as the renderer takes them.
    EnvironmentSettings Settings() const;

    void OnEnable() override { LiveRegistry<RenderEnvironment>::Add(this); }
    void OnDisable() override { LiveRegistry<RenderEnvironment>::Remove(this); }

    /// Scene fields are the member names; fogMode is "Off", "Linear", "Exponential" or "ExponentialSquared".
    static void Describe(Fields<RenderEnvironment>& f);

private:
    friend class LiveRegistry<RenderEnvironment>;
    int liveIndex_ = -1;
};

template <>
struct EnumNames<FogMode> {
    static std::span<const std::pair<FogMode, const char*>> Get();
};

}  // namespace engine
