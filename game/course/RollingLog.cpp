#include "RollingLog.h"

#include "HazardVictim.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/MeshRenderer.h"

namespace game {

void RollingLog::Awake() {
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (!rb) engine::Debug::LogError("滚木 {0} 没有刚体", name());
    std::vector<engine::MeshRenderer*> found;
    gameObject()->GetComponentsInChildren(found, true);
    modelRenderers.assign(found.begin(), found.end());
    meshRenderer = found.empty() ? nullptr : found.front();
}

void RollingLog::Update() {
    if (!isDropSea) return;
    if (timer < cd) {
        timer += engine::Time::deltaTime();
        return;
    }
    if (engine::Transform* point = generatePoint.get()) transform()->SetPosition(point->position());
    transform()->SetLocalRotation(engine::Quat::Identity());
    if (rb) rb->SetIsKinematic(false);
    ShowMesh(true);
    isDropSea = false;
    timer = 0;
}

void RollingLog::OnCollisionEnter(const engine::Collision& collision) {
    if (IsWater(collision)) {
        ShowMesh(false);
        if (rb) rb->SetIsKinematic(true);
        isDropSea = true;
        return;
    }
    if (IDie* victim = CollisionVictim(collision))
        victim->Die(forcePow * (collision.transform->position() - transform()->position()));
}

void RollingLog::ShowMesh(bool show) {
    for (const auto& renderer : modelRenderers)
        if (engine::MeshRenderer* r = renderer.get()) r->SetEnabled(show);
}

}  // namespace game
