#include "RegisterPhysicsTypes.h"

#include "BoxCollider.h"
#include "CapsuleCollider.h"
#include "MeshCollider.h"
#include "PhysicsMesh.h"
#include "Rigidbody.h"
#include "SphereCollider.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.RegisterComponent<Rigidbody>("Rigidbody");
    r.RegisterComponent<BoxCollider>("BoxCollider");
    r.RegisterComponent<SphereCollider>("SphereCollider");
    r.RegisterComponent<CapsuleCollider>("CapsuleCollider");
    r.RegisterComponent<MeshCollider>("MeshCollider");
    r.RegisterAsset<PhysicsMesh>("PhysicsMesh");
}

}  // namespace engine
