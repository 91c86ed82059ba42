#include "engine/render/components/Light.h"

#include "engine/core/GameObject.h"

namespace engine {

Light::~Light() { LiveRegistry<Light>::Remove(this); }

Light* Light::Sun() {
    Light* best = nullptr;
    for (Light* l : LiveRegistry<Light>::Live())
        if (!best || l->GetInstanceID() < best->GetInstanceID()) best = l;
    return best;
}

DirectionalLightState Light::State() const {
    DirectionalLightState s;
    s.enabled = true;
    s.rotation = transform()->rotation();
    s.color = color;
    s.intensity = intensity;
    s.shadows = shadows;
    s.shadowStrength = shadowStrength;
    return s;
}

void Light::Describe(Fields<Light>& f) {
    Behaviour::Describe(f);
    f.Field("color", &Light::color);
    f.Field("intensity", &Light::intensity);
    f.Field("shadows", &Light::shadows);
    f.Field("shadowStrength", &Light::shadowStrength);
}

}  // namespace engine
