// A scene object: name, tag, active flag, place in the hierarchy, transform and components.
//
// Nodes are created by a Scene (roots) or by another Node (children) and owned by them. Destroy() is
// deferred to the end of the frame, so it is safe while iterating; a destroyed node's Refs turn null.
// The transform is local position, rotation and scale relative to the parent; world values are
// derived. The local rotation remembers the Euler angles it was set from, so reading them back gives
// the same angles (important for tweens that interpolate angles).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace koikoi::engine {

class Component;
class Runtime;
class Scene;

class Node final : public Object {
    struct Key {};  // only scenes and nodes create nodes

public:
    Node(Key, Scene& scene, Node* parent, std::string name);
    ~Node() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // Active flag of this node, and whether it and all its ancestors are active. Changing it calls
    // OnEnable/OnDisable (and a pending Awake) on the affected components, and stops the routines
    // of components that become inactive.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy.
    Node* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    Node& Child(size_t index) const { return *_children[index]; }
    // A direct child by name, or a path of names separated by '/'; null when there is none.
    Node* Find(std::string_view path) const;
    Node& CreateChild(std::string name);
    // Moves the node under another parent (null: a root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept. Refused (false) for a parent inside its own subtree.
    bool SetParent(Node* parent, bool worldPositionStays = true);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Scene& GetScene() const { return *_scene; }
    Runtime& GetRuntime() const;
    // "Root/Child/Node" for logs.
    std::string Path() const;

    // Local transform.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat rotation);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 euler);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale);

    // World transform.
    Vec3 Position() const { return WorldMatrix().Translation(); }
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 euler);
    Vec3 Forward() const { return Rotation().Rotate({0, 0, 1}); }
    Vec3 Right() const { return Rotation().Rotate({1, 0, 0}); }
    Vec3 Up() const { return Rotation().Rotate({0, 1, 0}); }
    Mat4 LocalMatrix() const { return Mat4::TRS(_localPosition, _localRotation, _localScale); }
    const Mat4& WorldMatrix() const;

    // Components. AddComponent constructs T with the arguments; its Awake and OnEnable run at once
    // when the node is active (during a scene build: when the builder has finished).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        AttachComponent(std::move(component));
        return result;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroying(*c)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroying(*c)) out.push_back(t);
    }
    // Depth first, this node included; inactive nodes are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (const auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    // This node or the nearest ancestor with a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(size_t index) const { return *_components[index]; }

    // Destroys the node, its children and their components at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return _destroying; }

private:
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;

    void AttachComponent(std::unique_ptr<Component> component);
    static bool IsComponentDestroying(const Component& c);
    void MarkWorldDirty();
    void SetSceneRecursive(Scene& scene);
    void UpdateActiveInHierarchy();
    std::unique_ptr<Node> TakeFromOwner();
    std::vector<std::unique_ptr<Node>>& OwnerList();

    Scene* _scene;
    Node* _parent;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1, 1, 1};
    mutable Vec3 _localEuler;
    mutable bool _localEulerValid = true;
    mutable Mat4 _world;
    mutable bool _worldDirty = true;

    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace koikoi::engine
