#pragma once
// CPU particles: emission by rate and bursts, motion under gravity, colour and size over life.
// Knows nothing of GL; the renderer reads the live particles and draws camera-facing quads.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ColorGradient.h"

namespace engine {

template <typename T>
struct Fields;

/// A value picked uniformly between min and max for each new particle.
struct RandomRange {
    float min = 0, max = 0;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    int cycles = 1;  // times the burst repeats
    float interval = 0.01f;
    /// Scene fields (time, count, cycles, interval); defined with the ParticleSystem component.
    static void Describe(Fields<ParticleBurst>& f);
};

enum class ParticleShape { Point, Sphere, Cone };
enum class ParticleSpace { Local, World };

/// Designer-set values, in the units of the editor the game's effects were made with.
struct ParticleSettings {
    float duration = 5.0f;
    bool looping = true;
    float startDelay = 0.0f;
    RandomRange startLifetime{5, 5};
    RandomRange startSpeed{5, 5};
    RandomRange startSize{1, 1};
    RandomRange startRotation{0, 0};  // degrees
    Color startColor = Color::White();
    /// Multiplies gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    /// Cone half-angle in degrees (directions around the emitter's +Z).
    float shapeAngle = 25.0f;
    /// Emission radius (cone base disc, sphere).
    float shapeRadius = 1.0f;
    /// Empty: startColor all life.
    ColorGradient colorOverLifetime;
    /// Size factor at the end of life (linear from 1 at birth).
    float endSizeMultiplier = 1.0f;
    bool playOnAwake = true;
    /// 0: a different sequence per system.
    uint32_t randomSeed = 0;
    /// Scene fields, named as the members; defined with the ParticleSystem component.
    static void Describe(Fields<ParticleSettings>& f);
};

struct Particle {
    Vector3 position{0.0f};  // emitter space (Local) or world (World)
    Vector3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float rotation = 0;  // degrees about the view axis
};

class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleSettings settings = {});

    /// The settings in use; changes apply from the next Simulate.
    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    /// Starts emitting from the start of the cycle; no effect while already playing.
    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    /// Stop with clearing, then Play.
    void Restart();
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    /// Emits `count` particles at once (beyond the emission schedule).
    void Emit(int count);

    /// Advances by `dt` seconds. `emitterToWorld` places new particles (World space) and is kept for
    /// drawing Local-space particles.
    void Simulate(float dt, const Matrix4x4& emitterToWorld);

    /// Playing: from Play until Stop, or until a non-looping cycle has ended and its particles died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    /// Playing or with particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    /// Drawing helpers: world position, colour and size of a live particle.
    Vector3 WorldPosition(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

private:
    float Random01();
    float Pick(const RandomRange& r) { return r.min + (r.max - r.min) * Random01(); }
    void Spawn();
    void EmitScheduled(float from, float to);
    void Age(float dt);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    Matrix4x4 emitterToWorld_{1.0f};
    float time_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    uint32_t rng_ = 1;
};

}  // namespace engine
