/*
 * Keeps the scene tree consistent while nodes are created, moved, switched on or off and
 * transformed. A node is owned by exactly one list, its parent's children or its scene's roots,
 * and moves between lists as a unique_ptr. Setters store local values and mark the subtree dirty;
 * world matrices are rebuilt on the next read, ancestors first. Active state is cached per node
 * and pushed down the tree, with the runtime told of each change.
 */
#include "engine/Node.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace koikoi::engine {

namespace {

// w is the cosine of half the angle, and both w = 1 and w = -1 mean no rotation, hence the
// absolute value.
bool IsIdentity(Quat q) {
    return std::fabs(q.w) > 0.9999999f;
}

// Multiplies scales component by component up to the root and ignores rotations, so it is only
// approximate when a rotated node sits under a non-uniform scale. A null node gives (1, 1, 1),
// which SetParent uses for a move to the roots.
Vec3 LossyScale(const Node* node) {
    Vec3 s{1, 1, 1};
    for (; node; node = node->Parent()) s = Scale(s, node->LocalScale());
    return s;
}

float SafeDivide(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : a;
}

}  // namespace

Node::Node(Key, Scene& scene, Node* parent, std::string name)
    : _scene(&scene), _parent(parent), _name(std::move(name)) {
    // A new node has its own flag on, so its state in the hierarchy is simply that of the parent.
    // The constructor puts the node in no list; its creator must do so.
    _activeInHierarchy = parent ? parent->_activeInHierarchy : true;
}

// Defined here because destroying the component list needs the full Component type, which the
// header only forward-declares.
Node::~Node() = default;

Runtime& Node::GetRuntime() const {
    return _scene->GetRuntime();
}

bool Node::IsComponentDestroying(const Component& c) {
    return c._destroying;
}

// Consumes one name per pass, taking the first child that matches and is not being destroyed. For
// "Panel/Button" it steps to Panel, then looks for Button among its children. An empty path never
// leaves this node and returns null.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == part && !child->_destroying) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(current == this ? nullptr : current);
}

Node& Node::CreateChild(std::string name) {
    auto child = std::make_unique<Node>(Key{}, *_scene, this, std::move(name));
    // The reference outlives the move: the node itself stays on the heap even when the vector of
    // pointers grows.
    Node& result = *child;
    _children.push_back(std::move(child));
    return result;
}

// The answer depends on _parent and _scene, so the node must be taken out of its list before
// either one changes.
std::vector<std::unique_ptr<Node>>& Node::OwnerList() {
    return _parent ? _parent->_children : _scene->_roots;
}

// The node must be in its owner list, as the search result is used without a test. The caller
// receives ownership; dropping the result deletes the node and its subtree.
std::unique_ptr<Node> Node::TakeFromOwner() {
    auto& list = OwnerList();
    const auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    return self;
}

bool Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == _parent) return true;
    // The walk starts at the new parent itself, so making a node its own parent is refused too.
    // Such a loop would cut the subtree off from the scene and make every upward walk endless.
    for (const Node* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("Node " + Path() + " cannot become a child of its own descendant");
            return false;
        }
    }
    // World values derive from the old ancestors, so they are read before the node is detached.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale(this);

    std::unique_ptr<Node> self = TakeFromOwner();
    _parent = parent;
    if (parent) {
        if (parent->_scene != _scene) SetSceneRecursive(*parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        _scene->_roots.push_back(std::move(self));
    }
    MarkWorldDirty();
    if (worldPositionStays) {
        // The new local scale is the old world scale divided by that of the parent: 6 under a
        // parent of 2 becomes 3. If the parent's scale is nearly zero, the world value is stored
        // undivided.
        const Vec3 parentScale = LossyScale(parent);
        SetPosition(position);
        SetRotation(rotation);
        SetLocalScale({SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                       SafeDivide(scale.z, parentScale.z)});
    }
    // Comes last, so the runtime hears of a change only when the parent, scene and transform are
    // in place.
    UpdateActiveInHierarchy();
    return true;
}

size_t Node::SiblingIndex() const {
    const auto& list = const_cast<Node*>(this)->OwnerList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(size_t index) {
    auto& list = OwnerList();
    const size_t from = SiblingIndex();
    // Too large an index means the last place. The rotation shifts only the nodes between the two
    // places and keeps their order: in A B C D, moving A to 2 gives B C A D, and moving D to 1
    // gives A D B C.
    index = std::min(index, list.size() - 1);
    if (from < index) {
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + index + 1);
    } else if (from > index) {
        std::rotate(list.begin() + index, list.begin() + from, list.begin() + from + 1);
    }
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(OwnerList().size() - 1);
}
void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

std::string Node::Path() const {
    std::string path = _name;
    for (const Node* p = _parent; p; p = p->_parent) path = p->_name + "/" + path;
    return path;
}

// Each node holds its own scene pointer, used to reach the runtime, so the whole subtree has to
// follow a move to another scene.
void Node::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy();
}

void Node::UpdateActiveInHierarchy() {
    const bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // Descendants depend on this value and their own flags, so an unchanged result ends the walk.
    // Switching a node on under an inactive parent therefore notifies nobody.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    GetRuntime().OnActiveChanged(*this);
    // Goes by index and rereads the size, so the loop stays valid if the notifications add
    // children.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActiveInHierarchy();
}

void Node::MarkWorldDirty() {
    if (_worldDirty) return;  // a dirty node's whole subtree is dirty already
    _worldDirty = true;
    for (auto& child : _children) child->MarkWorldDirty();
}

void Node::SetLocalPosition(Vec3 position) {
    _localPosition = position;
    MarkWorldDirty();
}

// Drops the remembered angles; the next LocalEulerAngles() derives them from the quaternion and
// caches them.
void Node::SetLocalRotation(Quat rotation) {
    _localRotation = rotation.Normalized();
    _localEulerValid = false;
    MarkWorldDirty();
}

Vec3 Node::LocalEulerAngles() const {
    if (!_localEulerValid) {
        _localEuler = _localRotation.ToEuler();
        _localEulerValid = true;
    }
    return _localEuler;
}

// Keeps the angles exactly as given, without wrapping: 450 degrees reads back as 450, not 90.
void Node::SetLocalEulerAngles(Vec3 euler) {
    _localRotation = Quat::Euler(euler);
    _localEuler = euler;
    _localEulerValid = true;
    MarkWorldDirty();
}

void Node::SetLocalScale(Vec3 scale) {
    _localScale = scale;
    MarkWorldDirty();
}

// Asking the parent first also cleans every ancestor, so a clean node never sits under a dirty
// one. MarkWorldDirty relies on this when it stops at a dirty node.
const Mat4& Node::WorldMatrix() const {
    if (_worldDirty) {
        _world = _parent ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
        _worldDirty = false;
    }
    return _world;
}

// Converts through the inverse of the parent's matrix: under a parent at x = 10 with scale 2 and
// no rotation, world x = 16 is stored as 3.
void Node::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->WorldMatrix().Inverse().TransformPoint(position) : position);
}

// Multiplies rotations up to the root instead of reading the matrix, so scale cannot distort the
// result. It is not cached; each call walks the ancestors.
Quat Node::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Node::SetRotation(Quat rotation) {
    // Solves parent * local = world for local; for a unit quaternion the conjugate is the inverse.
    SetLocalRotation(_parent ? _parent->Rotation().Conjugate() * rotation : rotation);
}

Vec3 Node::EulerAngles() const {
    // Under an unrotated parent, world and local angles agree, so the remembered angles can be
    // returned as they were set. Otherwise they are derived and wrapped to one turn.
    if (!_parent || IsIdentity(_parent->Rotation())) return LocalEulerAngles();
    return Rotation().ToEuler();
}

void Node::SetEulerAngles(Vec3 euler) {
    if (!_parent || IsIdentity(_parent->Rotation())) {
        SetLocalEulerAngles(euler);
    } else {
        SetRotation(Quat::Euler(euler));
    }
}

// The back pointer and the list entry are set before registration, because Awake and OnEnable may
// run at once and look up the node or its components.
void Node::AttachComponent(std::unique_ptr<Component> component) {
    component->_node = this;
    Component& c = *component;
    _components.push_back(std::move(component));
    GetRuntime().RegisterComponent(c);
}

void Node::Destroy() {
    GetRuntime().Destroy(*this);
}

}  // namespace koikoi::engine
