/*
 * Derives a node's world pose from its local values and its parent chain, caching each result.
 * Setters store local values and invalidate the node with its descendants; getters recompute a
 * stale value on demand, which refreshes the ancestors first. World-space setters convert through
 * the parent's inverse, so only local values are ever the source. Re-parenting, sibling moves and
 * destruction also bump one global generation.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>

namespace vt {

// Euler angles apply about Z, then X, then Y (roll, pitch, yaw), in degrees.
glm::quat EulerDegrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
    float y, x, z;
    // The extraction order has to match the Y * X * Z product in EulerDegrees, or a round trip
    // would change the rotation.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    // Negative angles move up one turn, so -90 is reported as 270.
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0) d[i] += 360.0f;
    return d;
}

namespace {
std::uint64_t hierarchyGeneration = 1;
} // namespace

std::uint64_t Transform::HierarchyGeneration() {
    return hierarchyGeneration;
}
void Transform::MarkHierarchyChanged() {
    ++hierarchyGeneration;
}

// Leaves the parent's child list alone, so detach with SetParent first unless the parent goes too,
// as World::releaseObject does.
Transform::~Transform() {
    MarkHierarchyChanged();
}

// Visits the whole subtree even where the flags are already set, because version_ has to rise on
// every change for those who compare it.
void Transform::invalidate() {
    worldDirty_ = inverseDirty_ = rotationDirty_ = scaleDirty_ = true;
    ++version_;
    for (Transform* child : children_)
        child->invalidate();
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    invalidate();
}

void Transform::setLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    invalidate();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    invalidate();
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEulerDegrees(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(EulerDegrees(degrees));
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Translation * rotation * scale, composed directly: the rotation's columns scaled, then the
        // translation as the last column (the products with the identity's zeros add nothing).
        const glm::mat3 rotation = glm::mat3_cast(localRotation_);
        const glm::mat4 local(glm::vec4(rotation[0] * localScale_.x, 0.0f),
                              glm::vec4(rotation[1] * localScale_.y, 0.0f),
                              glm::vec4(rotation[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
        // The recursive call brings stale ancestors up to date first. With unrotated, unscaled
        // nodes, a parent at (10, 0, 0) and a local position of (1, 0, 0) give (11, 0, 0).
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(localToWorldMatrix());
        inverseDirty_ = false;
    }
    return worldInverse_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
    if (rotationDirty_) {
        // Composed from quaternions rather than taken from the matrix, so scale never mixes into
        // the rotation.
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    if (scaleDirty_) {
        // A per-axis product that ignores rotation: parent (2, 1, 1) and local (1, 3, 1) give (2,
        // 3, 1) however the child is turned.
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        scaleDirty_ = false;
    }
    return worldScale_;
}

void Transform::setPosition(const glm::vec3& p) {
    setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const glm::quat& r) {
    // Solves parent * local = world for local: under a parent yawed by 90 degrees, a world yaw of
    // 120 is stored as 30.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

glm::vec3 Transform::eulerAngles() const {
    return ToEulerDegrees(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(EulerDegrees(degrees));
}

// Both local values come from the parent alone, so they are set together and the transform and
// its children are invalidated once.
void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
    invalidate();
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Applies rotation only, so the length is kept and neither position nor scale matters, unlike
// TransformPoint.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled: (0, 0, 1) moves one world unit along forward, even
    // under a scaled parent.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    glm::quat q = EulerDegrees(eulerDegrees);
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the pivot: a position of (2, 0, 0) turned 180 degrees about Y around
    // (1, 0, 0) ends at the origin.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // Within about 0.8 degrees of the up axis the look rotation has no usable sideways axis, so +Z
    // stands in as up.
    glm::vec3 upAxis =
        std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
    // quatLookAtLH maps +Z to the direction, matching this engine's forward axis.
    setRotation(glm::quatLookAtLH(dir, upAxis));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the hierarchy free of cycles, on which
    // invalidate and root would never finish.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose must be read before relinking, since afterwards the getters answer relative
    // to the new parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkHierarchyChanged();
    invalidate();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides by the parent's size and restores its sign: world scale 3 under a parent scale
        // of -2 becomes -1.5. The floor prevents division by zero.
        setLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                      glm::sign(parentScale));
    }
    // The owner is told last, when links and pose are final.
    owner_.onParentChanged();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Resolves one segment at a time; an empty path gives this transform. The first child with a
// matching name is taken without going back, so "A/B" fails if the first A has no B, even when a
// second A has one.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            current = current->parent_;
            if (!current) return nullptr;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->owner_.name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // Clamped after the removal, when the list is one shorter: moving A in A, B, C to index 5
    // gives 2, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    MarkHierarchyChanged();
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace vt
