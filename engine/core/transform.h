#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace vt {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. World values are derived
// on demand and cached until the local values of this transform or an ancestor change.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& r);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& r);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    Transform* root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& other) const;

    // Bumped whenever the world matrix may have changed; renderers and physics compare it.
    std::uint64_t version() const { return version_; }
    // Bumped whenever a path look-up (Find) may answer differently anywhere: a transform re-parented,
    // moved among its siblings or gone, or an object renamed. Cached look-ups compare it.
    static std::uint64_t HierarchyGeneration();
    static void MarkHierarchyChanged();

private:
    void invalidate();

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // World values, each worked out when first asked for after a change here or above.
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool rotationDirty_ = true;
    mutable bool scaleDirty_ = true;
    std::uint64_t version_ = 1;
};

glm::quat EulerDegrees(const glm::vec3& degrees);
glm::vec3 ToEulerDegrees(const glm::quat& q);

} // namespace vt
