#include <gtest/gtest.h>

#include "engine/render/ParticleSimulation.h"

using namespace engine;

namespace {

ParticleSettings Quiet() {
    ParticleSettings s;
    s.rateOverTime = 0;
    s.startLifetime = {1, 1};
    s.startSpeed = {0, 0};
    s.randomSeed = 7;
    return s;
}

void Advance(ParticleSimulation& sim, float seconds, float dt = 0.02f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) sim.Simulate(dt, Matrix4x4(1.0f));
}

}  // namespace

TEST(ParticleSimulation, RateEmitsPerSecondAndLifetimeRemoves) {
    ParticleSettings s = Quiet();
    s.rateOverTime = 10;
    s.startLifetime = {0.5f, 0.5f};
    ParticleSimulation sim(s);
    sim.Play();
    Advance(sim, 1.0f);
    // Ten born in the second; only those of the last half second are still alive.
    EXPECT_NEAR(sim.particleCount(), 5, 1);
}

TEST(ParticleSimulation, BurstsFireOncePerCycleAndRepeatWhenLooping) {
    ParticleSettings s = Quiet();
    s.duration = 1.0f;
    s.startLifetime = {10, 10};
    s.bursts = {{0.0f, 5, 1, 0.0f}, {0.5f, 3, 2, 0.1f}};
    ParticleSimulation sim(s);
    sim.Play();
    Advance(sim, 0.02f);
    EXPECT_EQ(sim.particleCount(), 5);
    Advance(sim, 0.98f);
    EXPECT_EQ(sim.particleCount(), 11);  // 5 + 3 at 0.5 + 3 at 0.6
    Advance(sim, 0.02f);
    EXPECT_EQ(sim.particleCount(), 16);  // next cycle
}

TEST(ParticleSimulation, StopKeepsLiveParticlesUnlessCleared) {
    ParticleSettings s = Quiet();
    s.bursts = {{0.0f, 4, 1, 0.0f}};
    ParticleSimulation sim(s);
    sim.Play();
    Advance(sim, 0.1f);
    sim.Stop();
    EXPECT_FALSE(sim.isEmitting());
    EXPECT_TRUE(sim.IsAlive());
    EXPECT_EQ(sim.particleCount(), 4);
    Advance(sim, 1.0f);
    EXPECT_EQ(sim.particleCount(), 0);
    EXPECT_FALSE(sim.IsAlive());
    sim.Play();
    Advance(sim, 0.1f);
    sim.Stop(true);
    EXPECT_EQ(sim.particleCount(), 0);
}

TEST(ParticleSimulation, RestartClearsAndFiresTheStartBurstAgain) {
    ParticleSettings s = Quiet();
    s.startLifetime = {5, 5};
    s.bursts = {{0.0f, 6, 1, 0.0f}};
    ParticleSimulation sim(s);
    sim.Play();
    Advance(sim, 0.5f);
    sim.Play();  // already playing: no new burst
    Advance(sim, 0.1f);
    EXPECT_EQ(sim.particleCount(), 6);
    sim.Restart();
    Advance(sim, 0.02f);
    EXPECT_EQ(sim.particleCount(), 6);
    EXPECT_NEAR(sim.time(), 0.02f, 1e-5f);
}

TEST(ParticleSimulation, NonLoopingStopsEmittingAfterItsDurationAndEnds) {
    ParticleSettings s = Quiet();
    s.looping = false;
    s.duration = 0.5f;
    s.rateOverTime = 20;
    s.startLifetime = {0.2f, 0.2f};
    ParticleSimulation sim(s);
    sim.Play();
    Advance(sim, 0.6f);
    EXPECT_FALSE(sim.isEmitting());
    Advance(sim, 0.4f);
    EXPECT_EQ(sim.particleCount(), 0);
    EXPECT_FALSE(sim.isPlaying());
}

TEST(ParticleSimulation, GravityColourAndSizeOverLife) {
    ParticleSettings s = Quiet();
    s.gravityModifier = 1.0f;
    s.shapeRadius = 0.0f;
    s.startLifetime = {2, 2};
    s.endSizeMultiplier = 0.0f;
    s.startSize = {2, 2};
    s.colorOverLifetime = ColorGradient({{1.0f, Color{1, 1, 1, 0}}, {0.0f, Color{1, 0, 0, 1}}});
    ParticleSimulation sim(s);
    sim.Emit(1);
    Advance(sim, 1.0f);
    ASSERT_EQ(sim.particleCount(), 1);
    const Particle& p = sim.particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.15f);
    Color c = sim.ColorOf(p);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
    EXPECT_NEAR(sim.SizeOf(p), 1.0f, 0.02f);
}

TEST(ParticleSimulation, MaxParticlesCapsEmission) {
    ParticleSettings s = Quiet();
    s.maxParticles = 3;
    ParticleSimulation sim(s);
    sim.Emit(10);
    EXPECT_EQ(sim.particleCount(), 3);
}

TEST(ParticleSimulation, ConeEmitsAlongTheEmittersForwardAndWorldSpaceStaysBehind) {
    ParticleSettings s = Quiet();
    s.startSpeed = {1, 1};
    s.shapeAngle = 10;
    s.shapeRadius = 0;
    s.simulationSpace = ParticleSpace::World;
    ParticleSimulation sim(s);
    Matrix4x4 emitter = TRS({5, 0, 0}, Quat::Euler(0, 90, 0), Vector3(1.0f));  // forward is +X
    sim.Simulate(0.0f, emitter);
    sim.Emit(20);
    for (const auto& p : sim.particles()) {
        EXPECT_GT(p.velocity.x, 0.98f);
        EXPECT_NEAR(sim.WorldPosition(p).x, 5.0f, 1e-4f);
    }
    sim.Simulate(0.1f, Matrix4x4(1.0f));  // the emitter moves away; world particles do not follow
    for (const auto& p : sim.particles()) EXPECT_NEAR(sim.WorldPosition(p).x, 5.1f, 2e-3f);
}
