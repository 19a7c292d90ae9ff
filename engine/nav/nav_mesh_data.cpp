/*
 * Answers path and nearest-point queries on a Detour mesh and turns that mesh into a checksummed
 * byte buffer and back. A path query snaps both ends to polygons, finds a corridor of polygons
 * between them, either leg by leg along a route-graph plan or with one search over the mesh, and
 * then straightens the corridor into corners. The const queries still share one dtNavMeshQuery,
 * whose search nodes each search overwrites, so two of them must not run at once.
 */
#include "engine/nav/nav_mesh_data.h"

#include "engine/nav/route_graph.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace vt {

// Detour can be built with 64-bit references; the `unsigned` parameters in the header would then
// no longer match the definitions here.
static_assert(std::is_same_v<dtPolyRef, unsigned>, "the header names polygon references as unsigned");

namespace {
constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxCorners = 512;
// When a search runs out of these nodes, Detour returns the best path so far: calculatePath
// reports it as Partial, corridorAlong gives up the route.
constexpr int kQueryNodes = 8192;
constexpr int kMaxAgents = 256;
constexpr float kEndpointRadius = 20; // how far a path's ends may lie from the mesh
constexpr float kPlanAbove = 60; // paths longer than this (straight) are planned over the route graph first
constexpr std::uint32_t kMagic = 0x4d4e5456; // "VTNM"
constexpr std::uint32_t kFormat = 1;

// Detour compares the mask with a polygon's flags, not its area id, so the mesh must carry flag
// bit n for area n. Flags are 16 bits wide: kAllAreas (-1) becomes 0xffff, and higher mask bits
// are dropped.
void Filter(dtQueryFilter& filter, int areaMask) {
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
}

glm::vec3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}

// Guards the cache against damaged files: Detour trusts tile data it is given.
std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    // Changing either constant makes buffers that were serialized earlier fail the comparison in
    // Deserialize.
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// `data` must not point into `out`, because the resize may move the buffer before the copy.
void PutBytes(std::vector<unsigned char>& out, const void* data, std::size_t size) {
    const std::size_t at = out.size();
    out.resize(at + size);
    std::memcpy(out.data() + at, data, size);
}

// Writes the object's raw memory, so T must be trivially copyable and the bytes follow this
// platform's layout and byte order.
template <class T> void Put(std::vector<unsigned char>& out, const T& value) {
    PutBytes(out, &value, sizeof(T));
}

// Moves `at` on only when it succeeds. The limit is the whole buffer, trailing checksum included,
// so Deserialize compares `at` with the payload size itself.
template <class T> bool Take(const std::vector<unsigned char>& in, std::size_t& at, T& value) {
    if (at + sizeof(T) > in.size()) return false;
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

// The nearest polygon to p within `radius`. The search box grows from small to the full radius:
// a point found no farther away than the box's half size is the nearest of all.
bool Nearest(const dtNavMeshQuery& query, const float* p, float radius, const dtQueryFilter& filter,
             dtPolyRef& ref, float* nearest) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0)) return false;
    // For a radius of 20 the half sizes tried are 2, 8 and 20.
    for (float e = std::min(radius, 2.0f);; e = std::min(radius, e * 4)) {
        const float extents[3] = {e, e, e};
        dtPolyRef found = 0;
        float q[3];
        // Detour also reports success when the box holds no matching polygon, and then leaves the
        // reference 0.
        if (dtStatusSucceed(query.findNearestPoly(p, extents, &filter, &found, q)) && found) {
            float d = dtVdist(p, q);
            // A box's corners reach farther than its half size. With e = 2, a hit at offset (2, 2,
            // 1) is 3 away, and a polygon 2.5 away along one axis would lie outside the box, so a
            // larger box is tried. The last box has the same corners, hence the check against the
            // radius.
            if (d <= e || e >= radius) {
                if (d > radius) return false;
                ref = found;
                dtVcopy(nearest, q);
                return true;
            }
        }
        if (e >= radius) return false;
    }
}
} // namespace

// The crowd creates its own query object in init, so stepping agents does not disturb searches on
// query_. The 2.0f is the largest agent radius the crowd is set up for.
NavMeshData::NavMeshData(dtNavMesh* mesh, NavMeshSettings settings)
    : mesh_(mesh), query_(dtAllocNavMeshQuery()), crowd_(dtAllocCrowd()), settings_(std::move(settings)) {
    query_->init(mesh_, kQueryNodes);
    crowd_->init(kMaxAgents, 2.0f, mesh_);
}

// The crowd and the query point into the mesh, so the mesh goes last.
NavMeshData::~NavMeshData() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Whenever this returns false, `path` is left cleared with status Invalid, since corners are added
// only after the last step that can fail.
bool NavMeshData::calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                                NavMeshPath& path) const {
    path.Clear();
    dtQueryFilter filter;
    Filter(filter, areaMask);
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!Nearest(*query_, a, kEndpointRadius, filter, startRef, start)) return false;
    if (!Nearest(*query_, b, kEndpointRadius, filter, endRef, end)) return false;

    std::vector<dtPolyRef> corridor;
    bool complete = false;
    // The distance is horizontal. The plan gets the caller's own points, while the legs start and
    // end at the snapped ones.
    if (route_ && dtVdist2D(start, end) > kPlanAbove &&
        corridorAlong(route_->plan(from, to), startRef, start, endRef, end, filter, corridor))
        complete = true;
    // Also reached when the plan has no waypoints or one of its legs fails, because corridorAlong
    // then leaves the corridor empty.
    if (corridor.empty()) {
        corridor.resize(kMaxPathPolygons);
        int count = 0;
        dtStatus status = query_->findPath(startRef, endRef, start, end, &filter, corridor.data(), &count,
                                           kMaxPathPolygons);
        if (dtStatusFailed(status) || count == 0) return false;
        corridor.resize(static_cast<std::size_t>(count));
        // A corridor cut off at kMaxPathPolygons ends on some other polygon and so counts as
        // partial too.
        complete = corridor.back() == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    }
    // Moves the end onto the last polygon reached, to the point there closest to the requested
    // one, so the straightened path stays inside the corridor.
    if (!complete) query_->closestPointOnPoly(corridor.back(), b, end, nullptr);
    const int count = static_cast<int>(corridor.size());
    const dtPolyRef* polys = corridor.data();

    std::vector<float> corners(kMaxCorners * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(start, end, polys, count, corners.data(), nullptr, nullptr,
                                                &cornerCount, kMaxCorners)))
        return false;
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVec(&corners[static_cast<std::size_t>(i) * 3]));
    path.status = complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    return true;
}

// The polygons along a route: Detour searches each leg between consecutive waypoints, which keeps
// every search to the roads it follows. False (and nothing) when a leg cannot be completed.
bool NavMeshData::corridorAlong(const std::vector<glm::vec3>& waypoints, dtPolyRef startRef,
                                const float* start, dtPolyRef endRef, const float* end,
                                const dtQueryFilter& filter, std::vector<dtPolyRef>& corridor) const {
    corridor.clear();
    if (waypoints.empty()) return false;
    struct Stop {
        dtPolyRef ref;
        float p[3];
    };
    // The snapped start and end frame the waypoints: three usable waypoints make five stops and
    // four legs.
    std::vector<Stop> stops{{startRef, {start[0], start[1], start[2]}}};
    for (const glm::vec3& w : waypoints) {
        Stop s{};
        const float at[3] = {w.x, w.y, w.z};
        // A waypoint with no mesh within 10 is skipped, and the leg then runs directly between its
        // neighbours.
        if (Nearest(*query_, at, 10, filter, s.ref, s.p)) stops.push_back(s);
    }
    stops.push_back({endRef, {end[0], end[1], end[2]}});
    dtPolyRef leg[kMaxPathPolygons];
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        int count = 0;
        dtStatus status = query_->findPath(stops[i].ref, stops[i + 1].ref, stops[i].p, stops[i + 1].p,
                                           &filter, leg, &count, kMaxPathPolygons);
        // Detour may succeed with a path that stops short, so each leg must end exactly on its
        // stop's polygon. The total is capped at the same size as a single search.
        if (dtStatusFailed(status) || count == 0 || leg[count - 1] != stops[i + 1].ref ||
            corridor.size() + static_cast<std::size_t>(count) > kMaxPathPolygons) {
            corridor.clear();
            return false;
        }
        // Consecutive legs share the polygon of their common stop: 5 6 7 followed by 7 8 must
        // become 5 6 7 8. A repeated polygon has no portal to itself, which would break the
        // straightening.
        const int first = !corridor.empty() && corridor.back() == leg[0] ? 1 : 0;
        corridor.insert(corridor.end(), leg + first, leg + count);
    }
    return true;
}

std::optional<NavMeshHit> NavMeshData::samplePosition(const glm::vec3& point, float radius,
                                                      int areaMask) const {
    dtQueryFilter filter;
    Filter(filter, areaMask);
    const float p[3] = {point.x, point.y, point.z};
    dtPolyRef ref = 0;
    float q[3];
    if (!Nearest(*query_, p, radius, filter, ref, q)) return std::nullopt;
    NavMeshHit hit;
    hit.position = ToVec(q);
    hit.distance = dtVdist(p, q);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // The area stays 0 if the lookup fails.
    if (dtStatusSucceed(mesh_->getTileAndPolyByRef(ref, &tile, &poly))) hit.area = poly->getArea();
    return hit;
}

int NavMeshData::tileCount() const {
    int count = 0;
    // The const reference is needed: dtNavMesh's non-const getTile is private, and overload
    // resolution would pick it. Slots without a header hold no tile.
    const dtNavMesh& m = *mesh_;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) ++count;
    return count;
}

int NavMeshData::polygonCount() const {
    int count = 0;
    const dtNavMesh& m = *mesh_;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) count += t->header->polyCount;
    return count;
}

// The layout is magic, format, parameters, tile count, then a size and the data for each tile,
// then the checksum. Raise kFormat when this changes, so that Deserialize refuses older buffers.
std::vector<unsigned char> NavMeshData::serialize() const {
    std::vector<unsigned char> out;
    const dtNavMesh& m = *mesh_;
    Put(out, kMagic);
    Put(out, kFormat);
    Put(out, *m.getParams());
    // Must equal the number of tiles written below, since Deserialize reads exactly this many and
    // then expects the payload to end.
    Put(out, static_cast<std::int32_t>(tileCount()));
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (!t || !t->header || !t->dataSize) continue;
        Put(out, static_cast<std::int32_t>(t->dataSize));
        PutBytes(out, t->data, static_cast<std::size_t>(t->dataSize));
    }
    // The argument is computed before Put grows the buffer, so the checksum covers everything but
    // itself.
    Put(out, Checksum(out.data(), out.size()));
    return out;
}

std::unique_ptr<NavMeshData> NavMeshData::Deserialize(const std::vector<unsigned char>& bytes,
                                                      NavMeshSettings settings) {
    std::uint64_t stored = 0;
    if (bytes.size() < sizeof stored) return nullptr;
    const std::size_t payload = bytes.size() - sizeof stored;
    std::memcpy(&stored, bytes.data() + payload, sizeof stored);
    // Compared before anything is parsed, so a damaged buffer never reaches Detour.
    if (stored != Checksum(bytes.data(), payload)) return nullptr;
    std::size_t at = 0;
    std::uint32_t magic = 0, format = 0;
    dtNavMeshParams params{};
    std::int32_t tiles = 0;
    if (!Take(bytes, at, magic) || !Take(bytes, at, format) || magic != kMagic || format != kFormat)
        return nullptr;
    if (!Take(bytes, at, params) || !Take(bytes, at, tiles) || tiles <= 0) return nullptr;
    dtNavMesh* mesh = dtAllocNavMesh();
    if (dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    for (std::int32_t i = 0; i < tiles; ++i) {
        std::int32_t size = 0;
        if (!Take(bytes, at, size) || size <= 0 || at + static_cast<std::size_t>(size) > payload) {
            dtFreeNavMesh(mesh);
            return nullptr;
        }
        // Must come from dtAlloc, because DT_TILE_FREE_DATA makes the mesh release it with dtFree.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::memcpy(data, bytes.data() + at, static_cast<std::size_t>(size));
        at += static_cast<std::size_t>(size);
        if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // The mesh owns the data only once addTile has succeeded. Tiles added earlier are
            // released along with the mesh.
            dtFree(data);
            dtFreeNavMesh(mesh);
            return nullptr;
        }
    }
    if (at != payload) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return std::make_unique<NavMeshData>(mesh, std::move(settings));
}

} // namespace vt
