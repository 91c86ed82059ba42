#include "engine/render/components/RenderEnvironment.h"

namespace engine {

RenderEnvironment::~RenderEnvironment() { LiveRegistry<RenderEnvironment>::Remove(this); }

RenderEnvironment* RenderEnvironment::Current() {
    RenderEnvironment* best = nullptr;
    for (RenderEnvironment* e : LiveRegistry<RenderEnvironment>::Live())
        if (!best || e->GetInstanceID() < best->GetInstanceID()) best = e;
    return best;
}

EnvironmentSettings RenderEnvironment::Settings() const {
    EnvironmentSettings s;
    s.ambientLight = ambientLight;
    s.fog = {fogMode, fogColor, fogStartDistance, fogEndDistance, fogDensity};
    s.sky = {skyTop, skyHorizon, skyBottom, skyExponent};
    s.shadowDistance = shadowDistance;
    s.shadowMapSize = shadowMapSize;
    return s;
}

void RenderEnvironment::Describe(Fields<RenderEnvironment>& f) {
    Behaviour::Describe(f);
    f.Field("ambientLight", &RenderEnvironment::ambientLight);
    f.Field("fogMode", &RenderEnvironment::fogMode);
    f.Field("fogColor", &RenderEnvironment::fogColor);
    f.Field("fogStartDistance", &RenderEnvironment::fogStartDistance);
    f.Field("fogEndDistance", &RenderEnvironment::fogEndDistance);
    f.Field("fogDensity", &RenderEnvironment::fogDensity);
    f.Field("skyTop", &RenderEnvironment::skyTop);
    f.Field("skyHorizon", &RenderEnvironment::skyHorizon);
    f.Field("skyBottom", &RenderEnvironment::skyBottom);
    f.Field("skyExponent", &RenderEnvironment::skyExponent);
    f.Field("shadowDistance", &RenderEnvironment::shadowDistance);
    f.Field("shadowMapSize", &RenderEnvironment::shadowMapSize);
}

std::span<const std::pair<FogMode, const char*>> EnumNames<FogMode>::Get() {
    static constexpr std::pair<FogMode, const char*> names[] = {{FogMode::Off, "Off"},
                                                                {FogMode::Linear, "Linear"},
                                                                {FogMode::Exponential, "Exponential"},
                                                                {FogMode::ExponentialSquared, "ExponentialSquared"}};
    return names;
}

}  // namespace engine
