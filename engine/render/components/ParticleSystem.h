#pragma once
// A particle effect on an object: plays on enable, simulated each frame with scaled time
// (headless too, so game code can rely on isPlaying), drawn by the render system.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "engine/render/components/LiveRegistry.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    ~ParticleSystem() override;

    /// Null draws soft round dots.
    std::shared_ptr<Texture> texture;
    ParticleBlend blend = ParticleBlend::Alpha;

    /// The designer settings (duration, rates, bursts, shape...); changes apply from the next frame.
    ParticleSettings& main() { return simulation_.settings(); }
    const ParticleSettings& main() const { return simulation_.settings(); }

    /// Starts emitting from the start of the cycle; no effect while playing (see ParticleSimulation).
    void Play() { simulation_.Play(); }
    /// Stops emitting; with `clear` the live particles vanish too.
    void Stop(bool clear = false) { simulation_.Stop(clear); }
    /// Clears and plays from the start: the start bursts fire again.
    void Restart() { simulation_.Restart(); }
    void Clear() { simulation_.Clear(); }
    void Emit(int count) { simulation_.Emit(count); }
    bool isPlaying() const { return simulation_.isPlaying(); }
    bool isEmitting() const { return simulation_.isEmitting(); }
    bool IsAlive() const { return simulation_.IsAlive(); }
    int particleCount() const { return simulation_.particleCount(); }
    const ParticleSimulation& simulation() const { return simulation_; }

    /// Called by the render system once per frame.
    void Simulate(float dt);

    /// Every enabled particle system on an active object.
    static const std::vector<ParticleSystem*>& Live() { return LiveRegistry<ParticleSystem>::Live(); }

    /// Joins the live list and starts playing when `playOnAwake` is set.
    void OnEnable() override;
    /// Leaves the live list; an inactive effect stops and loses its particles.
    void OnDisable() override;

    /// Scene fields: "main" (the ParticleSettings record), "texture", "blend" ("Alpha", "Additive").
    static void Describe(Fields<ParticleSystem>& f);

private:
    friend class LiveRegistry<ParticleSystem>;
    friend struct FieldTraits<ParticleSimulation>;
    int liveIndex_ = -1;
    ParticleSimulation simulation_;
};

/// The "main" field reads and copies the settings only, never live particles.
template <>
struct FieldTraits<ParticleSimulation> {
    static void Read(const Json& v, ParticleSimulation& out, FieldReadContext& ctx);
    static void Copy(const ParticleSimulation& s, ParticleSimulation& d, const CloneContext&) {
        d.settings() = s.settings();
    }
};

/// A number (constant) or [min, max].
template <>
struct FieldTraits<RandomRange> {
    static void Read(const Json& v, RandomRange& out, FieldReadContext& ctx);
    static void Copy(const RandomRange& s, RandomRange& d, const CloneContext&) { d = s; }
};

/// [[time, colour], ...] with colours as the core colour field reads them.
template <>
struct FieldTraits<ColorGradient> {
    static void Read(const Json& v, ColorGradient& out, FieldReadContext& ctx);
    static void Copy(const ColorGradient& s, ColorGradient& d, const CloneContext&) { d = s; }
};

template <>
struct EnumNames<ParticleShape> {
    static std::span<const std::pair<ParticleShape, const char*>> Get();
};
template <>
struct EnumNames<ParticleSpace> {
    static std::span<const std::pair<ParticleSpace, const char*>> Get();
};
template <>
struct EnumNames<ParticleBlend> {
    static std::span<const std::pair<ParticleBlend, const char*>> Get();
};

}  // namespace engine
