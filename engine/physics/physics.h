#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace vt {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject() const;
    // The body's transform if the collider has a body, else the collider's.
    Transform* transform() const;
};

enum class QueryTriggers { Collide, Ignore };

// Scene queries and settings of the current physics world. Queries see colliders where the last
// physics step put them; call SyncTransforms first to include objects moved by hand since.
// Layer masks have bit n set for layer n; a collider's layer is its object's.
class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = AllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity, int layerMask = AllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching or inside the sphere or the box (each once).
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                int layerMask = AllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                             int layerMask = AllLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);

    static glm::vec3 gravity();
    static void setGravity(const glm::vec3& g);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SyncTransforms();
};

} // namespace vt
