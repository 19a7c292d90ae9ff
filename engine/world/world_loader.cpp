/*
 * Turns a scene's "world" section into a live object tree. LoadWorldSection takes the description
 * inline or from a file, builds the world, attaches a navigation mesh and spawns colliders under
 * one root. The order matters: BuildWorldFromJson sets the hash that keys both the navigation mesh
 * cache and the collision tree caches, and the mesh must be in the world before SpawnWorld hands
 * it to WorldGeometry.
 */
#include "engine/world/world_loader.h"

#include "engine/content/content_loader.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/sha256.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/route_graph.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/world/world_geometry.h"

#include <LinearMath/btScalar.h>

#include <chrono>

namespace vt {
namespace {
// Part of the hashed text, so changing it gives every world a new hash and leaves files cached
// under the old one unused.
constexpr const char* kBuilderVersion = "world-v2";

void LoadWorldSection(const Json& section, const std::string&, ContentLoader& loader) {
    Json description = section;
    std::string source;
    if (section.is_string()) {
        source = section.get<std::string>();
        std::string text, parseError;
        // ParseJson runs only if the read succeeded, so an empty parseError means the file could
        // not be read and the message ends without a reason.
        if (!Resources::ReadText(Resources::PathOf(source), text) ||
            !ParseJson(text, description, parseError)) {
            loader.error("world", "world file '" + source + "' cannot be read" +
                                      (parseError.empty() ? "" : ": " + parseError));
            return;
        }
    }
    // Names the source file in front of each element's message; an inline description gets no
    // prefix.
    const std::string prefix = source.empty() ? "" : source + ": ";
    auto built = BuildWorldFromJson(description, [&](const std::string& element, const std::string& message) {
        loader.error("world", prefix + element + ": " + message);
    });
    NavMeshLoadReport report;
    BuildWorldNavMesh(*built, Application::persistentDataPath(), &report);
    if (report.cached)
        Log::Info("navigation mesh built in " + std::to_string(static_cast<int>(report.buildMilliseconds)) +
                  " ms and cached as " + report.cacheFile);
    SpawnWorld(std::move(built), Application::persistentDataPath());
}

// Initialising this constant registers the handler during static initialisation, so no explicit
// call is needed.
[[maybe_unused]] const bool registered = [] {
    SceneManager::RegisterSection("world", LoadWorldSection);
    return true;
}();

GameObject* ColliderObject(const char* name, GameObject& parent, int layer) {
    GameObject* object = World::Current()->createObject(name, &parent, false);
    object->setLayer(layer);
    object->setTag("World");
    return object;
}
} // namespace

std::shared_ptr<BuiltWorld> BuildWorldFromJson(const Json& section, const WorldErrorSink& error) {
    WorldDescription description;
    // The result is ignored on purpose of the format: faults have gone to the sink, and the valid
    // elements still get built.
    ParseWorldDescription(section, description, error);
    auto built = BuildWorld(std::move(description));
    // Hashes the section as given, before parsing, so a changed value in it gives a new hash even
    // if the built geometry comes out the same.
    built->hash = Sha256Hex(std::string(kBuilderVersion) + "\n" + section.dump());
    return built;
}

void BuildWorldNavMesh(BuiltWorld& world, const std::string& cacheFolder, NavMeshLoadReport* report) {
    // Without triangles navMesh stays as it was and the report is left untouched.
    if (world.navInput.triangleCount() == 0) return;
    // Reading a level's mesh back is far quicker than even a fast build, so every one is cached.
    world.navMesh = LoadOrBuildNavMesh(world.navInput, NavMeshSettings{}, world.hash, cacheFolder, 0, report);
    if (!world.navMesh || world.description.edges.empty()) return;
    // Long path queries plan over the road network first.
    auto roads = std::make_shared<RouteGraph>();
    // Nodes are copied in order, including unconnected ones, because the edges' from and to are
    // indices into this list.
    for (const RoadNode& node : world.description.nodes)
        roads->nodes.push_back(node.position);
    // A link's cost is the straight 3D distance between its ends: nodes at (0, 0, 0) and (30, 0,
    // 40) give 50.
    for (const RoadEdge& edge : world.description.edges)
        roads->links.push_back({edge.from, edge.to,
                                glm::length(roads->nodes[static_cast<std::size_t>(edge.to)] -
                                            roads->nodes[static_cast<std::size_t>(edge.from)])});
    roads->prepare();
    world.navMesh->setRouteGraph(std::move(roads));
}

std::string MeshTreeCacheFile(const BuiltWorld& world, const std::string& cacheFolder, const char* mesh) {
    // An empty result means no cache file: it takes both a folder and a hash to name one.
    if (cacheFolder.empty() || world.hash.empty()) return {};
    // Beside the navigation mesh, as both are the built world's; the tree's layout is the physics
    // library's own, so its version is in the key.
    const std::string key = world.hash + "\n" + mesh + "\n" + std::to_string(BT_BULLET_VERSION) + "\n" +
                            std::to_string(sizeof(void*));
    return cacheFolder + "/navmesh/" + Sha256Hex(key) + ".tree";
}

GameObject* SpawnWorld(std::shared_ptr<BuiltWorld> built, const std::string& cacheFolder) {
    World& world = *World::Current();
    const int layer = built->description.layer;
    GameObject* root = world.createObject("World", nullptr, false);
    root->setLayer(layer);
    root->setTag("World");
    if (built->groundCollision) {
        GameObject* ground = ColliderObject("Ground", *root, layer);
        auto* collider = ground->AddComponent<MeshCollider>();
        collider->setTreeCacheFile(MeshTreeCacheFile(*built, cacheFolder, "ground"));
        collider->setMesh(built->groundCollision);
    }
    if (built->buildingCollision) {
        GameObject* buildings = ColliderObject("Buildings", *root, layer);
        auto* collider = buildings->AddComponent<MeshCollider>();
        collider->setTreeCacheFile(MeshTreeCacheFile(*built, cacheFolder, "buildings"));
        collider->setMesh(built->buildingCollision);
    }
    if (built->terrain) {
        GameObject* terrain = ColliderObject("Terrain", *root, layer);
        // The field carries no position of its own here, so the terrain's origin is applied
        // through the transform.
        terrain->transform().setLocalPosition(built->terrainOrigin);
        terrain->AddComponent<TerrainCollider>()->setField(built->terrain);
    }
    // The last use of built, which is moved from here on.
    root->AddComponent<WorldGeometry>()->setWorld(std::move(built));
    // Comes last, so that the colliders and the WorldGeometry's world are in place before the tree
    // goes live.
    world.makeLive(*root);
    return root;
}

} // namespace vt
