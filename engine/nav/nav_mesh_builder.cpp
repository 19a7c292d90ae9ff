/*
 * Turns triangles into a tiled Detour mesh and keeps slow builds on disk. LoadOrBuildNavMesh
 * hashes the key and settings into a file name, tries that file and otherwise calls BuildNavMesh.
 * That sorts the triangles into TileBuckets, lets several threads run one shared TileBuilder, and
 * then adds the finished tiles to the mesh on the calling thread. The input, settings and buckets
 * must stay unchanged while the threads run, as they are read without locks.
 */
#include "engine/nav/nav_mesh_builder.h"

#include "engine/core/log.h"
#include "engine/io/atomic_file.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace vt {
namespace {

// The outcome for one tile. Null data means the tile has nothing to walk on or a step failed.
// Nothing frees the buffer by itself: it must go to the mesh or to dtFree.
struct TileResult {
    int x = 0, y = 0;
    unsigned char* data = nullptr;
    int size = 0;
};

// The pointer's type picks the matching Recast free function, so each early return in
// TileBuilder::build releases what was allocated up to there.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Which triangles reach into which tile (with the tile's border), so each tile rasterises only
// its own share of the world.
class TileBuckets {
public:
    // Sorts by the triangle's bounding box, so a tile may get a triangle that only comes near it;
    // that costs time but loses nothing. A triangle across several tiles goes into each of them.
    TileBuckets(const NavMeshInput& input, const float* origin, float tileWorld, float border, int tilesX,
                int tilesY)
        : tilesX_(tilesX), buckets_(static_cast<std::size_t>(tilesX * tilesY)) {
        for (std::size_t t = 0; t < input.triangleCount(); ++t) {
            float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
            for (int k = 0; k < 3; ++k) {
                const float* v = &input.vertices[static_cast<std::size_t>(
                                                     input.triangles[t * 3 + static_cast<std::size_t>(k)]) *
                                                 3];
                // Tiles lie in the ground plane, so index 1 of lo and hi holds world z, not y.
                lo[0] = std::min(lo[0], v[0]);
                hi[0] = std::max(hi[0], v[0]);
                lo[1] = std::min(lo[1], v[2]);
                hi[1] = std::max(hi[1], v[2]);
            }
            // With 32 m tiles, a 2 m border and the origin at 0, a triangle from x = 29 to 31
            // gives floor(27 / 32) = 0 and floor(33 / 32) = 1, so it enters tiles 0 and 1. The
            // clamps drop the border's reach outside the grid.
            int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - border - origin[0]) / tileWorld)));
            int x1 =
                std::min(tilesX - 1, static_cast<int>(std::floor((hi[0] + border - origin[0]) / tileWorld)));
            int y0 = std::max(0, static_cast<int>(std::floor((lo[1] - border - origin[2]) / tileWorld)));
            int y1 =
                std::min(tilesY - 1, static_cast<int>(std::floor((hi[1] + border - origin[2]) / tileWorld)));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    buckets_[static_cast<std::size_t>(y * tilesX + x)].push_back(static_cast<int>(t));
        }
    }
    const std::vector<int>& at(int x, int y) const {
        return buckets_[static_cast<std::size_t>(y * tilesX_ + x)];
    }

private:
    int tilesX_;
    std::vector<std::vector<int>> buckets_;
};

// Runs the Recast steps for single tiles. build is const and keeps its working data in locals, so
// threads can share one builder. The input, settings and buckets are held by reference and must
// outlive it.
class TileBuilder {
public:
    TileBuilder(const NavMeshInput& input, const NavMeshSettings& s, const TileBuckets& buckets,
                const float* bmin, const float* bmax)
        : input_(input), s_(s), buckets_(buckets) {
        cfg_.cs = s.cellSize;
        cfg_.ch = s.cellHeight;
        cfg_.walkableSlopeAngle = s.agentMaxSlope;
        // Measures in cells are rounded to the strict side: height and radius up, climb down. With
        // 0.3 m cells, a height of 2 becomes 7 cells and a climb of 0.5 becomes 1, so the mesh
        // does not promise room that is not there.
        cfg_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        cfg_.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
        cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        cfg_.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
        cfg_.maxSimplificationError = s.edgeMaxError;
        // Region sizes are given as a side length in cells and Recast wants an area, so 8 becomes
        // 64.
        cfg_.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
        cfg_.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
        cfg_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        cfg_.tileSize = s.tileSize;
        // The border must cover the erosion by the agent's radius, with a few cells to spare, so
        // that tile edges match their neighbours. BuildNavMesh works out the same width for the
        // buckets; change both together.
        cfg_.borderSize = cfg_.walkableRadius + 3;
        cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
        cfg_.height = cfg_.width;
        // A distance of 0 turns the sampling of extra height detail off.
        cfg_.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
        cfg_.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
        rcVcopy(worldMin_, bmin);
        rcVcopy(worldMax_, bmax);
    }

    // Any step that fails or leaves nothing returns the result with null data, and BuildNavMesh
    // skips that tile.
    TileResult build(int tx, int ty) const {
        TileResult result{tx, ty, nullptr, 0};
        const std::vector<int>& share = buckets_.at(tx, ty);
        if (share.empty()) return result;
        // Logging and timers are off, and each call has its own context, so threads share none.
        rcContext ctx(false);
        rcConfig cfg = cfg_;
        const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
        // The box is the tile widened by the border on each side. With 64 cells of 0.25 m and a
        // border of 5 cells, tile 1 runs from 14.75 to 33.25 m from the world's minimum, which is
        // the 74 cells of cfg.width.
        cfg.bmin[0] =
            worldMin_[0] + static_cast<float>(tx) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
        // Each tile spans the world's whole height, so one layer per tile is enough.
        cfg.bmin[1] = worldMin_[1];
        cfg.bmin[2] =
            worldMin_[2] + static_cast<float>(ty) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmax[0] = worldMin_[0] + static_cast<float>(tx + 1) * tileWorld +
                      static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmax[1] = worldMax_[1];
        cfg.bmax[2] = worldMin_[2] + static_cast<float>(ty + 1) * tileWorld +
                      static_cast<float>(cfg.borderSize) * cfg.cs;

        // The tile's triangles with their areas; steep ones cannot be walked whatever their area.
        std::vector<int> tris;
        // A copy, because the slope test below writes into it while other threads read the input.
        std::vector<unsigned char> areas;
        tris.reserve(share.size() * 3);
        for (int t : share) {
            for (int k = 0; k < 3; ++k)
                tris.push_back(input_.triangles[static_cast<std::size_t>(t * 3 + k)]);
            areas.push_back(input_.areas[static_cast<std::size_t>(t)]);
        }
        // The whole vertex list is passed, since the triangle indices refer to it and not to the
        // tile's share.
        const int nverts = static_cast<int>(input_.vertexCount());
        const int ntris = static_cast<int>(areas.size());
        rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, input_.vertices.data(), nverts, tris.data(),
                                   ntris, areas.data());

        RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
        if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return result;
        if (!rcRasterizeTriangles(&ctx, input_.vertices.data(), nverts, tris.data(), areas.data(), ntris,
                                  *solid, cfg.walkableClimb))
            return result;
        // These filters work on the solid spans and must be done before the compact heightfield,
        // which takes over only walkable ones. Low obstacles come first so that a kerb within
        // climbing height can count as floor.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

        RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
        if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
            return result;
        // No later step reads the solid field; freeing it now lowers the peak memory of each
        // thread.
        solid.reset();
        // Pulling the walkable area in by the radius lets path queries treat the agent as a point.
        // It has to precede the distance field, which the regions are grown from.
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return result;
        if (!rcBuildDistanceField(&ctx, *chf)) return result;
        if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return result;

        RecastPtr<rcContourSet> contours(rcAllocContourSet());
        if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
            return result;
        if (contours->nconts == 0) return result;
        RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
        if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return result;
        RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
        if (!rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                   *detail))
            return result;
        if (polys->npolys == 0) return result;

        // A polygon's flags are the bit of its area, so an area mask filters by flags.
        for (int i = 0; i < polys->npolys; ++i)
            polys->flags[i] = static_cast<unsigned short>(1u << (polys->areas[i] & 15));

        // The parameters only point into polys and detail, so both must live until
        // dtCreateNavMeshData has copied them.
        dtNavMeshCreateParams params{};
        params.verts = polys->verts;
        params.vertCount = polys->nverts;
        params.polys = polys->polys;
        params.polyAreas = polys->areas;
        params.polyFlags = polys->flags;
        params.polyCount = polys->npolys;
        params.nvp = polys->nvp;
        params.detailMeshes = detail->meshes;
        params.detailVerts = detail->verts;
        params.detailVertsCount = detail->nverts;
        params.detailTris = detail->tris;
        params.detailTriCount = detail->ntris;
        // These three are in world units, unlike their counterparts in cfg_, which count cells.
        params.walkableHeight = s_.agentHeight;
        params.walkableRadius = s_.agentRadius;
        params.walkableClimb = s_.agentMaxClimb;
        params.tileX = tx;
        params.tileY = ty;
        params.tileLayer = 0;
        // The contour step has already taken the border off these bounds, so they are the tile's
        // own.
        rcVcopy(params.bmin, polys->bmin);
        rcVcopy(params.bmax, polys->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        if (!dtCreateNavMeshData(&params, &result.data, &result.size)) {
            result.data = nullptr;
            result.size = 0;
        }
        return result;
    }

private:
    const NavMeshInput& input_;
    const NavMeshSettings& s_;
    const TileBuckets& buckets_;
    rcConfig cfg_{};
    float worldMin_[3], worldMax_[3];
};

// The smallest number of bits whose power of two reaches value: 1 gives 0, 5 gives 3 and 8 gives
// 3.
int BitsFor(unsigned value) {
    int bits = 0;
    while ((1u << bits) < value)
        ++bits;
    return bits;
}

// Crash-safe, through a temporary of its own: two games building the same mesh never share one,
// and a link planted at a temporary name is never written through.
bool WriteFileSafely(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    // Passing ec keeps a folder that cannot be made from throwing; only the outcome of ReplaceFile
    // is returned.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       error);
}

// False means the file could not be opened, which is the ordinary cache miss. An empty file still
// returns true, with no bytes.
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

// Lists the settings that shape the tiles; the thread count is left out because it does not change
// the result. A new setting that does must be added here, or meshes cached without it would be
// loaded. %g keeps six significant digits, so smaller differences share a key.
std::string NavMeshSettings::key() const {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "nav2 %g %g %g %g %g %g %d %g %g %g %g %g %g", cellSize, cellHeight,
                  agentHeight, agentRadius, agentMaxClimb, agentMaxSlope, tileSize, regionMinSize,
                  regionMergeSize, edgeMaxLength, edgeMaxError, detailSampleDistance, detailSampleMaxError);
    return buffer;
}

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string result;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x3f becomes "3f"; a digest gives 64 characters.
        result += hex[digest[i] >> 4];
        result += hex[digest[i] & 15];
    }
    return result;
}

std::unique_ptr<NavMeshData> BuildNavMesh(const NavMeshInput& input, const NavMeshSettings& settings,
                                          std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<NavMeshData> {
        if (error) *error = why;
        return nullptr;
    };
    if (input.triangleCount() == 0) return fail("no triangles to build from");
    float bmin[3], bmax[3];
    input.bounds(bmin, bmax);
    // Leaves room for an agent above the highest surface.
    bmax[1] += settings.agentHeight;
    const float tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    // At least one tile, even for a world without extent on this axis; 100 m with 16 m tiles gives
    // 7.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / tileWorld)));
    const int tilesY = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / tileWorld)));
    // Tile and polygon numbers share 22 bits of a 32-bit reference, as Detour insists on at least
    // 10 for its salt. A grid of 7 by 7 tiles takes 6 bits and leaves 16, or 65536 polygons per
    // tile. At the limit of 14, only 256 remain.
    const int tileBits = BitsFor(static_cast<unsigned>(tilesX * tilesY));
    if (tileBits > 14)
        return fail("the world needs " + std::to_string(tilesX * tilesY) + " tiles; make tiles larger");
    const int polyBits = 22 - tileBits;

    // The same border as in TileBuilder, in metres. If it were narrower, tiles would miss
    // triangles that their border reaches.
    const float border =
        static_cast<float>(static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3) *
        settings.cellSize;
    TileBuckets buckets(input, bmin, tileWorld, border, tilesX, tilesY);
    TileBuilder builder(input, settings, buckets, bmin, bmax);

    std::vector<TileResult> tiles(static_cast<std::size_t>(tilesX * tilesY));
    // The counter hands out each tile index once, so a thread with quick tiles simply takes more.
    // Each thread writes only to the slots it drew, and the vector is never resized, so no lock is
    // needed.
    std::atomic<int> nextTile{0};
    auto work = [&] {
        for (int i = nextTile++; i < tilesX * tilesY; i = nextTile++)
            tiles[static_cast<std::size_t>(i)] = builder.build(i % tilesX, i / tilesX);
    };
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // Zero or less asks for one thread per core, and a larger request is cut to the core count.
    // hardware_concurrency may return 0, hence the minimum of 1 above.
    const int threads = std::clamp(settings.threads > 0 ? settings.threads : cores, 1, cores);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();

    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    rcVcopy(params.orig, bmin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    // A power of two that covers the grid: 49 tiles make room for 64.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    // The tiles still belong to this function here, so their buffers are freed along with the
    // mesh.
    if (dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        for (TileResult& t : tiles)
            dtFree(t.data);
        return fail("Detour could not set up the mesh");
    }
    int added = 0;
    // Done by one thread, as addTile changes the mesh and links neighbours. Going in index order
    // keeps the result independent of which thread finished first.
    for (TileResult& t : tiles) {
        if (!t.data) continue;
        // A tile with more polygons than a reference can number would alias other polygons.
        if (reinterpret_cast<const dtMeshHeader*>(t.data)->polyCount > params.maxPolys) {
            Log::Warning("navigation tile " + std::to_string(t.x) + ", " + std::to_string(t.y) +
                         " has too many polygons and is left out; make tiles smaller");
            dtFree(t.data);
            continue;
        }
        // With DT_TILE_FREE_DATA the mesh owns the buffer once the tile is added; if adding fails,
        // it is still ours to free.
        if (dtStatusSucceed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr)))
            ++added;
        else
            dtFree(t.data);
    }
    if (added == 0) {
        dtFreeNavMesh(mesh);
        return fail("no walkable surface");
    }
    return std::make_unique<NavMeshData>(mesh, settings);
}

std::unique_ptr<NavMeshData> LoadOrBuildNavMesh(const NavMeshInput& input, const NavMeshSettings& settings,
                                                const std::string& key, const std::string& cacheFolder,
                                                double cacheAfterMs, NavMeshLoadReport* report) {
    NavMeshLoadReport local;
    NavMeshLoadReport& r = report ? *report : local;
    // A caller may reuse its report, so old values are cleared first.
    r = NavMeshLoadReport{};
    // The triangles are not hashed, so key must change whenever they do, or a mesh of the old
    // world would be loaded.
    const std::string name = Sha256Hex(key + "\n" + settings.key());
    if (!cacheFolder.empty()) {
        // Without a folder cacheFile stays empty, which also switches off the write at the end.
        r.cacheFile = cacheFolder + "/navmesh/" + name + ".bin";
        std::vector<unsigned char> bytes;
        if (ReadFile(r.cacheFile, bytes)) {
            // A file that cannot be read as a mesh is treated as a miss, and the build below takes
            // over.
            if (auto loaded = NavMeshData::Deserialize(bytes, settings)) {
                r.fromCache = true;
                return loaded;
            }
            Log::Warning("navigation mesh cache '" + r.cacheFile + "' is damaged; building the mesh again");
        }
    }
    // Only the build is timed, not the cache lookup, and a steady clock ignores changes to the
    // system time.
    auto started = std::chrono::steady_clock::now();
    std::string error;
    auto built = BuildNavMesh(input, settings, &error);
    r.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!built) {
        Log::Warning("navigation mesh not built: " + error);
        return nullptr;
    }
    // With the default of 200, a build of 150 ms is not written and simply runs again next time.
    if (!r.cacheFile.empty() && r.buildMilliseconds > cacheAfterMs) {
        // A failed write costs only the cache: the mesh is still returned.
        r.cached = WriteFileSafely(r.cacheFile, built->serialize(), error);
        if (!r.cached)
            Log::Warning("navigation mesh cache '" + r.cacheFile + "' could not be written: " + error);
    }
    return built;
}

} // namespace vt
