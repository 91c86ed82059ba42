#include "engine/render/components/ParticleSystem.h"

#include "engine/core/GameObject.h"

namespace engine {

ParticleSystem::~ParticleSystem() { LiveRegistry<ParticleSystem>::Remove(this); }

void ParticleSystem::OnEnable() {
    LiveRegistry<ParticleSystem>::Add(this);
    if (simulation_.settings().playOnAwake) simulation_.Play();
}

void ParticleSystem::OnDisable() {
    LiveRegistry<ParticleSystem>::Remove(this);
    simulation_.Stop(true);
}

void ParticleSystem::Simulate(float dt) { simulation_.Simulate(dt, transform()->localToWorldMatrix()); }

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    Behaviour::Describe(f);
    f.Field("main", &ParticleSystem::simulation_);
    f.Field("texture", &ParticleSystem::texture);
    f.Field("blend", &ParticleSystem::blend);
}

void ParticleBurst::Describe(Fields<ParticleBurst>& f) {
    f.Field("time", &ParticleBurst::time);
    f.Field("count", &ParticleBurst::count);
    f.Field("cycles", &ParticleBurst::cycles);
    f.Field("interval", &ParticleBurst::interval);
}

void ParticleSettings::Describe(Fields<ParticleSettings>& f) {
    f.Field("duration", &ParticleSettings::duration);
    f.Field("looping", &ParticleSettings::looping);
    f.Field("startDelay", &ParticleSettings::startDelay);
    f.Field("startLifetime", &ParticleSettings::startLifetime);
    f.Field("startSpeed", &ParticleSettings::startSpeed);
    f.Field("startSize", &ParticleSettings::startSize);
    f.Field("startRotation", &ParticleSettings::startRotation);
    f.Field("startColor", &ParticleSettings::startColor);
    f.Field("gravityModifier", &ParticleSettings::gravityModifier);
    f.Field("simulationSpace", &ParticleSettings::simulationSpace);
    f.Field("maxParticles", &ParticleSettings::maxParticles);
    f.Field("rateOverTime", &ParticleSettings::rateOverTime);
    f.Field("bursts", &ParticleSettings::bursts);
    f.Field("shape", &ParticleSettings::shape);
    f.Field("shapeAngle", &ParticleSettings::shapeAngle);
    f.Field("shapeRadius", &ParticleSettings::shapeRadius);
    f.Field("colorOverLifetime", &ParticleSettings::colorOverLifetime);
    f.Field("endSizeMultiplier", &ParticleSettings::endSizeMultiplier);
    f.Field("playOnAwake", &ParticleSettings::playOnAwake);
    f.Field("randomSeed", &ParticleSettings::randomSeed);
}

void FieldTraits<ParticleSimulation>::Read(const Json& v, ParticleSimulation& out, FieldReadContext& ctx) {
    FieldTraits<ParticleSettings>::Read(v, out.settings(), ctx);
}

void FieldTraits<RandomRange>::Read(const Json& v, RandomRange& out, FieldReadContext& ctx) {
    if (v.is_number()) {
        out.min = out.max = v.get<float>();
        return;
    }
    float pair[2] = {0, 0};
    if (fields_detail::ReadFloatArray(v, pair, 2, ctx, "range [min, max]")) out = {pair[0], pair[1]};
}

void FieldTraits<ColorGradient>::Read(const Json& v, ColorGradient& out, FieldReadContext& ctx) {
    if (!v.is_array()) return ctx.Error("expected [[time, colour], ...], found " + fields_detail::Describe(v));
    std::vector<ColorGradient::Key> keys;
    for (const Json& key : v) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number())
            return ctx.Error("expected a gradient key [time, colour], found " + fields_detail::Describe(key));
        ColorGradient::Key k;
        k.time = key[0].get<float>();
        FieldTraits<Color>::Read(key[1], k.color, ctx);
        keys.push_back(k);
    }
    out = ColorGradient(std::move(keys));
}

std::span<const std::pair<ParticleShape, const char*>> EnumNames<ParticleShape>::Get() {
    static constexpr std::pair<ParticleShape, const char*> names[] = {
        {ParticleShape::Point, "Point"}, {ParticleShape::Sphere, "Sphere"}, {ParticleShape::Cone, "Cone"}};
    return names;
}

std::span<const std::pair<ParticleSpace, const char*>> EnumNames<ParticleSpace>::Get() {
    static constexpr std::pair<ParticleSpace, const char*> names[] = {{ParticleSpace::Local, "Local"},
                                                                      {ParticleSpace::World, "World"}};
    return names;
}

std::span<const std::pair<ParticleBlend, const char*>> EnumNames<ParticleBlend>::Get() {
    static constexpr std::pair<ParticleBlend, const char*> names[] = {{ParticleBlend::Alpha, "Alpha"},
                                                                      {ParticleBlend::Additive, "Additive"}};
    return names;
}

}  // namespace engine
