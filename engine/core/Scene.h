#pragma once
// A scene owns its game objects; roots are kept in order, children hang off their transforms.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Transform;

/// A loaded scene, or a template stage (prefab contents, which never run any lifecycle).
class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1, bool isTemplateStage = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    /// Template stages hold prefab contents: their objects stay inert and are never found by searches.
    bool isTemplateStage() const { return templateStage_; }
    /// The engine whose scene this is (its active or kept scene); null for template stages.
    Engine* engine() const { return engine_; }

    /// Makes an object owned by this scene, at the root or under `parent` (which must be in this scene).
    /// The lifecycle runs only when `runLifecycle` and the scene is not a template stage.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, bool runLifecycle = true);
    const std::vector<Transform*>& rootTransforms() const { return roots_; }
    size_t objectCount() const { return owned_.size(); }

    /// Destroys every object at once (no deferral): OnDisable and OnDestroy where they apply.
    void DestroyAll();

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend struct InstantiateAccess;
    void Adopt(std::unique_ptr<GameObject> object);
    /// Moves ownership of `object` and its subtree to `target` (DontDestroyOnLoad).
    void MoveSubtreeTo(GameObject* object, Scene& target);
    std::unique_ptr<GameObject> Release(GameObject* object);

    std::string name_;
    int buildIndex_;
    bool templateStage_;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<Transform*> roots_;
};

}  // namespace engine
