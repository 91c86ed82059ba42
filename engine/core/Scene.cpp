#include "Scene.h"

#include <algorithm>

#include "Engine.h"
#include "GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool isTemplateStage)
    : name_(std::move(name)), buildIndex_(buildIndex), templateStage_(isTemplateStage) {}

Scene::~Scene() {
    // No lifecycle here: live scenes are emptied through DestroyAll first; template stages never ran.
    roots_.clear();
    owned_.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent, bool runLifecycle) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), this));
    GameObject* go = owned.get();
    Adopt(std::move(owned));
    auto transform = std::make_unique<Transform>();
    go->transform_ = transform.get();
    go->AddComponentOwned(std::move(transform), false);
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    } else {
        roots_.push_back(go->transform_);
    }
    if (runLifecycle) go->RefreshActive(parent ? parent->gameObject()->activeInHierarchy() : true);
    return go;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneIndex_ = owned_.size();
    owned_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    size_t i = object->sceneIndex_;
    std::unique_ptr<GameObject> out = std::move(owned_[i]);
    if (i + 1 != owned_.size()) {
        owned_[i] = std::move(owned_.back());
        owned_[i]->sceneIndex_ = i;
    }
    owned_.pop_back();
    return out;
}

void Scene::MoveSubtreeTo(GameObject* object, Scene& target) {
    // Ownership only: the caller keeps the root and sibling lists right.
    if (object->scene_ == &target) return;
    target.Adopt(Release(object));
    for (Transform* child : object->transform_->children_) MoveSubtreeTo(child->gameObject(), target);
}

void Scene::DestroyAll() {
    Engine& engine = engine_ ? *engine_ : Engine::Current();
    std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) engine.DestroyNow(*root->gameObject());
}

}  // namespace engine
