#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kGravity = -9.81f;

uint32_t NextSeed() {
    static uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    return counter | 1u;
}

}  // namespace

ParticleSimulation::ParticleSimulation(ParticleSettings settings)
    : settings_(std::move(settings)), rng_(settings_.randomSeed != 0 ? settings_.randomSeed : NextSeed()) {}

float ParticleSimulation::Random01() {
    // xorshift32: its own sequence, so effects never disturb the game's seeded generator.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSimulation::Play() {
    if (playing_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    delayLeft_ = std::max(0.0f, settings_.startDelay);
}

void ParticleSimulation::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSimulation::Restart() {
    Stop(true);
    Play();
}

void ParticleSimulation::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSimulation::Spawn() {
    if (static_cast<int>(particles_.size()) >= std::max(0, settings_.maxParticles)) return;
    Particle p;
    Vector3 dir(0, 0, 1);
    Vector3 pos(0.0f);
    const float azimuth = Random01() * 2.0f * Mathf::PI;
    if (settings_.shape == ParticleShape::Cone) {
        float radial = settings_.shapeRadius * std::sqrt(Random01());
        pos = {radial * std::cos(azimuth), radial * std::sin(azimuth), 0.0f};
        float tilt = std::tan(std::clamp(settings_.shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad) * std::sqrt(Random01());
        dir = Normalize(Vector3(tilt * std::cos(azimuth), tilt * std::sin(azimuth), 1.0f));
    } else {
        float z = Random01() * 2.0f - 1.0f, r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {r * std::cos(azimuth), r * std::sin(azimuth), z};
        if (settings_.shape == ParticleShape::Sphere) pos = dir * (settings_.shapeRadius * std::cbrt(Random01()));
    }
    p.velocity = dir * Pick(settings_.startSpeed);
    p.position = pos;
    if (settings_.simulationSpace == ParticleSpace::World) {
        p.position = Vector3(emitterToWorld_ * Vector4(pos, 1.0f));
        p.velocity = glm::mat3(emitterToWorld_) * p.velocity;
    }
    p.lifetime = std::max(1e-3f, Pick(settings_.startLifetime));
    p.startSize = Pick(settings_.startSize);
    p.rotation = Pick(settings_.startRotation);
    particles_.push_back(p);
}

void ParticleSimulation::EmitScheduled(float from, float to) {
    emitCarry_ += settings_.rateOverTime * (to - from);
    int count = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(count);
    Emit(count);
    for (const auto& burst : settings_.bursts) {
        for (int cycle = 0; cycle < std::max(1, burst.cycles); ++cycle) {
            float at = burst.time + static_cast<float>(cycle) * std::max(0.0f, burst.interval);
            // Half-open steps [from, to) tile the cycle, so each burst fires exactly once per cycle.
            if (at >= from && at < to) Emit(burst.count);
        }
    }
}

void ParticleSimulation::Age(float dt) {
    Vector3 gravity(0.0f, kGravity * settings_.gravityModifier, 0.0f);
    const glm::mat3 basis(emitterToWorld_);
    if (settings_.simulationSpace == ParticleSpace::Local && std::abs(glm::determinant(basis)) > 1e-12f) {
        // Gravity points down in the world, whatever way the emitter turns.
        gravity = glm::inverse(basis) * gravity;
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
}

void ParticleSimulation::Simulate(float dt, const Matrix4x4& emitterToWorld) {
    emitterToWorld_ = emitterToWorld;
    if (dt <= 0.0f) return;
    Age(dt);
    if (!emitting_) {
        if (playing_ && particles_.empty() && !settings_.looping) playing_ = false;
        return;
    }
    if (delayLeft_ > 0.0f) {
        float used = std::min(delayLeft_, dt);
        delayLeft_ -= used;
        dt -= used;
        if (dt <= 0.0f) return;
    }
    const float duration = std::max(1e-3f, settings_.duration);
    while (dt > 0.0f && emitting_) {
        float step = std::min(dt, duration - time_);
        EmitScheduled(time_, time_ + step);
        time_ += step;
        dt -= step;
        if (time_ >= duration) {
            if (settings_.looping)
                time_ = 0.0f;
            else
                emitting_ = false;
        }
    }
}

Vector3 ParticleSimulation::WorldPosition(const Particle& p) const {
    if (settings_.simulationSpace == ParticleSpace::World) return p.position;
    return Vector3(emitterToWorld_ * Vector4(p.position, 1.0f));
}

Color ParticleSimulation::ColorOf(const Particle& p) const {
    Color c = settings_.startColor;
    if (!settings_.colorOverLifetime.keys().empty()) c = c * settings_.colorOverLifetime.Evaluate(p.age / p.lifetime);
    return c;
}

float ParticleSimulation::SizeOf(const Particle& p) const {
    return p.startSize * Mathf::Lerp(1.0f, settings_.endSizeMultiplier, p.age / p.lifetime);
}

}  // namespace engine
