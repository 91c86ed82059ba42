#pragma once
// Registration of the physics components and data assets for scene files and Instantiate.

namespace engine {

/// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider and the data
/// asset PhysicsMesh. Called once by the app and by tests that load scene files.
void RegisterPhysicsTypes();

}  // namespace engine
