#include "engine/render/components/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/RenderEnvironment.h"
#include "engine/render/components/StaticBatcher.h"
#include "engine/render/components/TextMesh.h"

namespace engine {

RenderSystem::RenderSystem(Window* window, Renderer* renderer) : window_(window), renderer_(renderer) {}

void RenderSystem::SimulateParticles() {
    const float dt = Time::deltaTime();
    for (ParticleSystem* p : ParticleSystem::Live())
        if (p->enabled()) p->Simulate(dt);
}

void RenderSystem::Gather() {
    list_.Clear();
    batcher_.Gather(list_, renderer_->quality().staticBatching);
    for (ParticleSystem* p : ParticleSystem::Live()) {
        if (p->particleCount() == 0) continue;
        list_.Add(ParticleDraw{&p->simulation(), p->texture.get(), p->blend, p->gameObject()->layer()});
    }
    for (TextMesh* t : TextMesh::Live()) {
        if (t->text.empty()) continue;
        WorldTextDraw d = t->Draw();
        if (d.font) list_.Add(d);
    }
}

void RenderSystem::DrawCameras() {
    cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    // Depth, then instance id: a total order, so a plain sort gives what a stable one would, without
    // the scratch buffer std::stable_sort allocates on every call.
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->GetInstanceID() < b->GetInstanceID();
    });
    RenderFrame frame;
    frame.scene = &list_;
    if (const RenderEnvironment* env = RenderEnvironment::Current()) frame.environment = env->Settings();
    if (const Light* sun = Light::Sun())
        frame.light = sun->State();
    else
        frame.light.enabled = false;
    const glm::ivec2 size = window_->DrawableSize();
    camerasDrawn_ = 0;
    if (cameras_.empty()) {
        // Nothing looks at the scene: a black screen, with the UI if there is one.
        frame.camera.clearFlags = CameraClearFlags::SolidColor;
        frame.camera.backgroundColor = Color::Black();
        frame.camera.cullingMask = 0;
        frame.ui = overlay_;
        renderer_->Render(frame, size.x, size.y);
        return;
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        frame.camera = cameras_[i]->State();
        frame.ui = i + 1 == cameras_.size() ? overlay_ : nullptr;
        renderer_->Render(frame, size.x, size.y);
        ++camerasDrawn_;
    }
}

void RenderSystem::Render() {
    SimulateParticles();
    if (!window_ || !renderer_ || !renderer_->initialized()) return;
    const glm::ivec2 pointerSize = window_->Size();
    if (pointerSize.x > 0 && pointerSize.y > 0) Camera::SetScreenSize(Vector2(pointerSize));
    if (window_->IsMinimized()) return;
    Gather();
    DrawCameras();
    if (!screenshotPath_.empty()) {
        if (!Screenshot::Capture(screenshotPath_)) ++screenshotFailures_;
        screenshotPath_.clear();
    }
    if (presentEachFrame) window_->Present();
}

}  // namespace engine
