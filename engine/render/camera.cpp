/*
 * Turns a camera's settings and its object's pose into matrices, view volumes, picking rays and
 * conversions between world, viewport and screen points. Enabled cameras keep themselves in a
 * shared registry, from which the main camera and the depth-sorted list are taken. Screen
 * conversions go through viewport coordinates, so the camera's rect and target size are applied in
 * just one pair of methods. Sizes are read from the target texture or Screen on each call, so
 * results follow a resize.
 */
#include "engine/render/camera.h"

#include "engine/render/screen.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace vt {

VT_REGISTER_COMPONENT(Camera)

float Plane::GetDistanceToPoint(const glm::vec3& p) const {
    return glm::dot(normal, p) + distance;
}

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // glm stores matrices by column, so a row is gathered across the four columns.
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x, y, z <= w in clip space. Written out, x >= -w becomes (r3 +
    // r0)·p >= 0, which is the left plane; the others follow alike. The z pair fits the -1 to 1
    // depth range of projectionMatrix().
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        glm::vec3 n(raw[i]);
        float len = glm::length(n);
        if (len <= 0) len = 1;
        // Dividing by the normal's length makes the plane distances true world distances.
        f.planes[static_cast<std::size_t>(i)] = {n / len, raw[i].w / len};
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes) {
        const glm::vec3& n = p.normal;
        // How far the box extends along the normal from its centre. With normal (1, 0, 0),
        // distance 5 and extents of 1, a box centred at x = -6 gives -6 + 5 + 1 = 0 and is kept,
        // while x = -7 gives -1 and is rejected. A box outside near a corner of the volume can
        // still pass, so true means "perhaps visible".
        float reach =
            std::abs(n.x) * box.extents.x + std::abs(n.y) * box.extents.y + std::abs(n.z) * box.extents.z;
        if (glm::dot(n, box.center) + p.distance + reach < 0) return false;
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
    for (const Plane& p : planes)
        if (p.GetDistanceToPoint(point) < 0) return false;
    return true;
}

Camera::~Camera() {
    // A camera destroyed while enabled must leave the registry, or a dangling pointer would stay
    // in it.
    if (registration_.joined()) OnDisable();
}

void Camera::Fields(FieldVisitor& f) {
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("orthographic", orthographic);
    f("orthographicSize", orthographicSize);
    f("cullingMask", cullingMask);
    f("clearFlags", clearFlags);
    f("backgroundColor", backgroundColor);
    f("depth", depth);
    f("rect", rect);
    f("targetTexture", targetTexture);
    f("targetRedrawFrames", targetRedrawFrames);
}

void Camera::OnEnable() {
    registration_.join(*this);
}

void Camera::OnDisable() {
    registration_.leave();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> result = Instances::All();
    // Sorts a copy, so the registry keeps its order. Equal depths are ordered by instance id,
    // whatever order the cameras were enabled in.
    std::stable_sort(result.begin(), result.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->instanceId() < b->instanceId();
    });
    return result;
}

// Finds the tagged camera that would come first in allCameras(), but in one pass without a copy;
// null when none is tagged.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Instances::All())
        if (c->CompareTag("MainCamera") &&
            (!best || c->depth < best->depth ||
             (c->depth == best->depth && c->instanceId() < best->instanceId())))
            best = c;
    return best;
}

namespace {
int TargetWidth(const Camera& c) {
    return c.targetTexture ? c.targetTexture->width() : Screen::width();
}
int TargetHeight(const Camera& c) {
    return c.targetTexture ? c.targetTexture->height() : Screen::height();
}
} // namespace

int Camera::pixelWidth() const {
    // At least one pixel, so that aspect() and ScreenToViewportPoint() never divide by zero.
    return std::max(1, static_cast<int>(std::lround(TargetWidth(*this) * rect.z)));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(TargetHeight(*this) * rect.w)));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation alone, so the object's own scale does not distort the view.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    // Keeps the near plane above zero and the far plane beyond it, since the projection divides by
    // their difference.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearPlane, farPlane);
}

Frustum Camera::frustum() const {
    return Frustum::FromMatrix(viewProjectionMatrix());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 cam = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * cam;
    // In perspective w is the depth, which is 0 level with the camera. Points behind it come out
    // mirrored with a negative z, so callers should check z first.
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, cam.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    // With a target 1000 pixels wide and a rect of x 0.5 and width 0.5, viewport x 0.5 lands at
    // 500 + 250 = 750.
    return {rect.x * TargetWidth(*this) + v.x * pixelWidth(),
            rect.y * TargetHeight(*this) + v.y * pixelHeight(), v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    return {(s.x - rect.x * TargetWidth(*this)) / pixelWidth(),
            (s.y - rect.y * TargetHeight(*this)) / pixelHeight(), s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    glm::vec2 ndc{v.x * 2 - 1, v.y * 2 - 1};
    glm::vec3 local;
    if (orthographic) {
        local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, v.z};
    } else {
        // Half the view height at distance 1. At 60 degrees it is about 0.577, so 10 units away
        // the view reaches 5.77 units up and down.
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {ndc.x * v.z * t * aspect(), ndc.y * v.z * t, v.z};
    }
    const Transform& tr = transform();
    return tr.position() + tr.rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& v) const {
    glm::vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return {nearPoint, transform().forward()};
    // A second point one unit deeper gives the direction through this pixel; orthographic rays are
    // all parallel and need none.
    glm::vec3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 v = ScreenToViewportPoint({screen, 0});
    return ViewportPointToRay({v.x, v.y});
}

} // namespace vt
