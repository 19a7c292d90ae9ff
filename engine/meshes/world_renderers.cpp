/*
 * Cuts the active world's triangles into square ground tiles and gives each tile an object with a
 * MeshRenderer, all under one "Meshes" holder below the world's root. The system at the end looks
 * for a new active geometry in its input step, takes a snapshot through WorldMeshSource and hands
 * it to Add, which builds either full meshes or bare bounds. Both ways sort triangles with the
 * same walk, so they agree on tiles and on material order. Tiles share their materials through the
 * asset registry, keyed by name.
 */
#include "engine/meshes/world_renderers.h"

#include "engine/core/engine.h"
#include "engine/meshes/world_mesh_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/world_materials.h"

#include <cmath>
#include <map>
#include <unordered_map>

namespace vt {
namespace world_renderers {
namespace {

// Looks the name up first, so a material already registered under it is used as it is, and the
// colour and window setting below apply just to one made here. A failed lookup is no error: its
// text is dropped and the material is created.
std::shared_ptr<Material> SharedMaterial(int worldMaterial) {
    const std::string name = MaterialName(worldMaterial);
    std::string error;
    if (auto existing = Material::FindAsset(name, error)) return existing;
    auto material = std::make_shared<Material>(name);
    material->setColor(WorldMaterialColor(worldMaterial));
    // Building walls carry a grid of windows that light up at night.
    if (worldMaterial >= kMaterialBuilding) material->SetFloat("_Windows", 1);
    Material::Register(material);
    return material;
}

// The triangles of one material that fall into one tile, with their vertices renumbered.
struct TilePart {
    std::vector<glm::vec3> positions, normals;
    std::vector<std::uint32_t> indices;
    std::unordered_map<std::uint32_t, std::uint32_t> remap;
    // Returns the part's own index for source vertex i and copies the vertex on first sight;
    // source indices 70, 71, 70 give 0, 1, 0.
    std::uint32_t vertex(const MeshData& source, std::uint32_t i) {
        auto [it, inserted] = remap.try_emplace(i, static_cast<std::uint32_t>(positions.size()));
        if (inserted) {
            positions.push_back(source.positions[i]);
            // Pushes a normal even where the source has none, pointing up, because normals must
            // stay in step with positions.
            normals.push_back(i < source.normals.size() ? source.normals[i] : glm::vec3(0, 1, 0));
        }
        return it->second;
    }
};

using TileKey = std::pair<int, int>;

} // namespace

// The name is the key under which SharedMaterial finds a material, so two ids with one name would
// share one look. Building ids count from kMaterialBuilding: that value plus 3 gives
// "World/Building3".
std::string MaterialName(int worldMaterial) {
    switch (worldMaterial) {
    case kMaterialStreet:
        return "World/Street";
    case kMaterialHighway:
        return "World/Highway";
    case kMaterialDirt:
        return "World/Dirt";
    case kMaterialMarking:
        return "World/Marking";
    case kMaterialPavement:
        return "World/Pavement";
    case kMaterialJunction:
        return "World/Junction";
    case kMaterialBlock:
        return "World/Block";
    case kMaterialTerrain:
        return "World/Terrain";
    default:
        break;
    }
    if (worldMaterial >= kMaterialBuilding)
        return "World/Building" + std::to_string(worldMaterial - kMaterialBuilding);
    return "World/Material" + std::to_string(worldMaterial);
}

namespace {

GameObject* AddTile(GameObject& holder, const GameObject& root, std::shared_ptr<Mesh> mesh,
                    std::vector<Asset<Material>> materials) {
    // The mesh's name is read here, before the pointer is moved into the renderer.
    GameObject* tile = World::Current()->createObject(mesh->name(), &holder);
    tile->setLayer(root.layer());
    auto* renderer = tile->AddComponent<MeshRenderer>();
    renderer->setMesh(Asset<Mesh>(std::move(mesh)));
    renderer->setSharedMaterials(std::move(materials));
    renderer->castShadows = false;
    renderer->mergeParts = true; // one draw per look instead of one per material
    return tile;
}

std::string TileName(const TileKey& key) {
    return "World/Tile " + std::to_string(key.first) + "," + std::to_string(key.second);
}

// Gives a triangle whole to the tile that holds its centre, so none is split or drawn twice, but a
// tile's geometry may reach past its square.
template <class Fn> void ForEachTriangle(const WorldMeshSource& world, Fn&& fn) {
    for (const auto& mesh : world.meshes) {
        if (!mesh) continue;
        const MeshData& m = *mesh;
        // Comparing t + 2 skips an incomplete last triple and copes with an empty list, where
        // size() - 2 would wrap around.
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
            if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
            const glm::vec3 centre = (m.positions[a] + m.positions[b] + m.positions[c]) / 3.0f;
            // Floor, not a plain cast: a quotient of -0.3 must give tile -1, while a cast would
            // give 0 and merge the tiles on both sides of the axis.
            const TileKey key{static_cast<int>(std::floor(centre.x / kTileSize)),
                              static_cast<int>(std::floor(centre.z / kTileSize))};
            fn(key, m, a, b, c);
        }
    }
}

void AddDrawnTiles(const WorldMeshSource& world, GameObject& holder) {
    // tile -> material -> part; materials keep one order in every tile.
    std::map<TileKey, std::map<int, TilePart>> tiles;
    ForEachTriangle(world, [&](const TileKey& key, const MeshData& m, std::uint32_t a, std::uint32_t b,
                               std::uint32_t c) {
        TilePart& part = tiles[key][m.material];
        part.indices.insert(part.indices.end(), {part.vertex(m, a), part.vertex(m, b), part.vertex(m, c)});
    });
    for (auto& [key, parts] : tiles) {
        auto mesh = std::make_shared<Mesh>(TileName(key));
        std::vector<Asset<Material>> materials;
        for (auto& [material, part] : parts) {
            // Part indices start at 0, so they are shifted by the vertices already in the mesh:
            // after a first part of 40 vertices, index 2 of the next becomes 42. Take base before
            // this part's positions are appended.
            const auto base = static_cast<std::uint32_t>(mesh->positions.size());
            mesh->subMeshes.push_back({static_cast<std::uint32_t>(mesh->indices.size()),
                                       static_cast<std::uint32_t>(part.indices.size())});
            for (std::uint32_t i : part.indices)
                mesh->indices.push_back(base + i);
            // Texture coordinates come from the ground position, one repeat per 4 units, so x = 6
            // gives 1.5 and the pattern runs on across tile borders.
            for (const glm::vec3& p : part.positions)
                mesh->uvs.push_back({p.x * 0.25f, p.z * 0.25f});
            mesh->positions.insert(mesh->positions.end(), part.positions.begin(), part.positions.end());
            mesh->normals.insert(mesh->normals.end(), part.normals.begin(), part.normals.end());
            // Appended in the same pass as the sub-mesh, so that both lists pair up by index.
            materials.emplace_back(SharedMaterial(material));
        }
        mesh->colors.assign(mesh->positions.size(), Color::White());
        mesh->RecalculateBounds();
        AddTile(holder, *world.root, std::move(mesh), std::move(materials));
    }
}

// Without a window nothing is drawn: each tile keeps its bounds (the same box as the drawn tile's,
// for visibility) and its materials, but no vertices.
void AddUndrawnTiles(const WorldMeshSource& world, GameObject& holder) {
    struct TileBox {
        glm::vec3 lo{0.0f}, hi{0.0f};
        bool any = false;
        // Serves as a sorted set; the keys give the same material order as in the drawn tiles.
        std::map<int, bool> materials;
    };
    std::map<TileKey, TileBox> tiles;
    ForEachTriangle(
        world, [&](const TileKey& key, const MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            TileBox& box = tiles[key];
            box.materials[m.material] = true;
            for (std::uint32_t i : {a, b, c}) {
                const glm::vec3& p = m.positions[i];
                // The first point sets both corners. Starting from the zero defaults instead would
                // stretch the box to the origin: points at x = 100 and 130 must give 100 to 130,
                // not 0 to 130.
                box.lo = box.any ? glm::min(box.lo, p) : p;
                box.hi = box.any ? glm::max(box.hi, p) : p;
                box.any = true;
            }
        });
    for (auto& [key, box] : tiles) {
        auto mesh = std::make_shared<Mesh>(TileName(key));
        // Set by hand, since there are no vertices to compute bounds from.
        mesh->setBounds(Bounds::FromMinMax(box.lo, box.hi));
        std::vector<Asset<Material>> materials;
        for (const auto& entry : box.materials)
            materials.emplace_back(SharedMaterial(entry.first));
        AddTile(holder, *world.root, std::move(mesh), std::move(materials));
    }
}

} // namespace

// Needs a non-null root and a current World. A second call for the same root returns the existing
// holder and ignores drawn, so tiles are not doubled.
GameObject* Add(const WorldMeshSource& world, bool drawn) {
    GameObject& root = *world.root;
    if (Transform* existing = root.transform().Find("Meshes")) return &existing->gameObject();
    GameObject* holder = World::Current()->createObject("Meshes", &root);
    holder->setLayer(root.layer());
    holder->setTag(root.tag());
    if (drawn)
        AddDrawnTiles(world, *holder);
    else
        AddUndrawnTiles(world, *holder);
    return holder;
}

} // namespace world_renderers

namespace {

// Adds the renderers to a world at the start of the first frame after it was spawned, so that a
// scene's world is drawn from its first frame on (and its tiles take part in visibility headless too).
class WorldRendererSystem : public EngineSystem {
public:
    explicit WorldRendererSystem(Engine& engine) : drawn_(!engine.options().headless) {}
    void input() override {
        const Component* active = WorldMeshSource::ActiveGeometry();
        if (!active || active == last_.get()) return; // nothing new: spare copying the mesh list
        WorldMeshSource world;
        if (!WorldMeshSource::FindActive(world)) return;
        world_renderers::Add(world, drawn_);
        // Remembered after Add, so later frames stop at the pointer comparison above until another
        // geometry becomes active.
        last_ = world.geometry;
    }

private:
    bool drawn_;
    Ref<Component> last_;
};

} // namespace

VT_REGISTER_SYSTEM(WorldRendererSystem)

} // namespace vt
