#pragma once

#include "engine/core/asset.h"
#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/render/texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <vector>

namespace vt {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane n·p + d = 0; points with n·p + d >= 0 lie on its inner side.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0;
    float GetDistanceToPoint(const glm::vec3& p) const;
};

// The six planes of a view volume (left, right, bottom, top, near, far), pointing inwards.
struct Frustum {
    std::array<Plane, 6> planes;
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    bool Intersects(const Bounds& box) const;
    bool Contains(const glm::vec3& p) const;
};

// A view into the scene. Looks along its object's forward axis (+z) with +y up and +x to the right.
// Draws into the screen or into its target texture, in the order of `depth`.
// Screen points are pixels from the bottom-left of its target; their z is the distance in front
// of the camera in world units. Viewport points run from 0 to 1 across the target.
class Camera : public Component {
    VT_COMPONENT(Camera)
public:
    ~Camera() override;
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5; // half the view height in world units
    int cullingMask = -1;       // bit n set: objects on layer n are drawn
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    float depth = 0;
    glm::vec4 rect{0, 0, 1, 1}; // the part of the target it draws into: x, y, width, height (0..1)
    Asset<RenderTexture> targetTexture;
    // With a target texture: the window backend redraws it only every n-th frame and shows the
    // last picture in between (a map that follows the bus need not be drawn every frame).
    int targetRedrawFrames = 1;

    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    Frustum frustum() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // The first enabled camera of an active object tagged "MainCamera".
    static Camera* main();
    // Every enabled camera of an active object, in ascending depth.
    static std::vector<Camera*> allCameras();
    using Instances = InstanceRegistry<Camera>;
    // The same, unsorted, without allocating.
    static const std::vector<Camera*>& Registered() { return Instances::All(); }

private:
    Instances registration_;
};

} // namespace vt
