/*
 * Parses a world's JSON into a WorldDescription and answers height and node queries on it.
 * ParseWorldDescription clears the output and runs one Parser, which reads the terrain before
 * roads and blocks, and nodes before the edges that look them up by id. Each element gets its own
 * ElementReader, which replaces bad values with defaults and reports them to a shared sink, so one
 * run can collect many errors. A single report makes the result false, though elements that were
 * read successfully stay in the output.
 */
#include "engine/world/world_description.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace vt {
namespace {

// The members each element may have. checkKeys reports all others, so a new setting must be added
// here as well as read below.
const std::set<std::string> kTopKeys{"seed", "layer", "roads", "blocks", "terrain"};
const std::set<std::string> kRoadKeys{"laneWidth", "nodes", "edges", "grid"};
const std::set<std::string> kEdgeKeys{"from",  "to",   "lanes",    "lanesBack", "laneWidth",
                                      "width", "kind", "pavement", "speedLimit"};
const std::set<std::string> kGridKeys{"origin", "columns",   "rows",     "spacing",    "prefix", "kind",
                                      "lanes",  "laneWidth", "pavement", "speedLimit", "blocks"};
const std::set<std::string> kBlockKeys{"rect", "outline", "height", "walkable", "buildings", "fill"};
const std::set<std::string> kFillKeys{"lot", "depth", "setback", "gap", "height"};
const std::set<std::string> kTerrainKeys{"origin", "cellSize", "cells", "heights", "base", "hills"};

// "'key' ..." built by appending (GCC 12 at -O3 misreads "'" + std::string(key) as overlapping).
std::string Quoted(const char* key) {
    std::string q(1, '\'');
    q.append(key).push_back('\'');
    return q;
}

// Reads the members of one element, reporting every problem under the element's name.
class ElementReader {
public:
    // Keeps references to the JSON value and the sink, so both must outlive the reader; the
    // element's name is its own copy.
    ElementReader(const Json& json, std::string element, const WorldErrorSink& sink)
        : json_(json), element_(std::move(element)), sink_(sink) {}

    bool ok() const { return ok_; }
    const std::string& element() const { return element_; }
    // Does not stop the reading. Callers carry on and test ok() later, so several problems of one
    // element show up in one run.
    void fail(const std::string& message) {
        ok_ = false;
        sink_(element_, message);
    }
    void checkKeys(const std::set<std::string>& known) {
        if (!json_.is_object()) return;
        for (auto it = json_.begin(); it != json_.end(); ++it)
            if (!known.count(it.key())) fail("unknown member '" + it.key() + "'");
    }
    bool has(const char* key) const { return json_.is_object() && json_.contains(key); }
    // Call only after has(key): the JSON library throws when the key is absent.
    const Json& at(const char* key) const { return json_.at(key); }

    // An absent member gives the fallback silently; a wrong type or a forbidden value is reported
    // and gives the fallback too. The fallback itself is not checked, so a caller can pass a value
    // such as -1 to recognise that nothing usable was read.
    float number(const char* key, float fallback, bool allowNegative = false) {
        if (!has(key)) return fallback;
        const Json& v = json_.at(key);
        if (!v.is_number()) {
            fail(Quoted(key) + " must be a number");
            return fallback;
        }
        float value = v.get<float>();
        if (!std::isfinite(value) || (!allowNegative && value < 0)) {
            fail(Quoted(key) + " must not be negative (is " + Format(value) + ")");
            return fallback;
        }
        return value;
    }
    // The range is tested as long long before narrowing to int, so 5000000000 is reported instead
    // of being cut to some other number. A value written as 2.0 is refused as well, because the
    // JSON library stores it as floating point.
    int integer(const char* key, int fallback, int min, int max) {
        if (!has(key)) return fallback;
        const Json& v = json_.at(key);
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max) {
            fail(Quoted(key) + " must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max));
            return fallback;
        }
        return v.get<int>();
    }
    bool boolean(const char* key, bool fallback) {
        if (!has(key)) return fallback;
        if (!json_.at(key).is_boolean()) {
            fail(Quoted(key) + " must be true or false");
            return fallback;
        }
        return json_.at(key).get<bool>();
    }
    std::string text(const char* key, const std::string& fallback) {
        if (!has(key)) return fallback;
        if (!json_.at(key).is_string()) {
            fail(Quoted(key) + " must be a string");
            return fallback;
        }
        return json_.at(key).get<std::string>();
    }
    // Two numbers [a, b], or one number for both.
    glm::vec2 pair(const char* key, glm::vec2 fallback) {
        // A single 100 becomes (100, 100). Sign and range are not checked here; callers that need
        // limits test the result.
        if (!has(key)) return fallback;
        const Json& v = json_.at(key);
        if (v.is_number()) return glm::vec2(v.get<float>());
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
            return {v[0].get<float>(), v[1].get<float>()};
        fail(Quoted(key) + " must be a number or two numbers");
        return fallback;
    }

    static std::string Format(float v) {
        char buffer[32];
        // %g drops trailing zeros, so -2.5 appears as "-2.5" where std::to_string would give
        // "-2.500000".
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return buffer;
    }

private:
    const Json& json_;
    std::string element_;
    const WorldErrorSink& sink_;
    bool ok_ = true;
};

// Reports nothing itself and leaves `out` unchanged on failure; the caller words the error.
bool ReadPoint(const Json& v, glm::vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

// "rect": [x0, z0, x1, z1] or "outline": [[x, z], ...]; false (reported) when malformed.
bool ReadOutline(ElementReader& r, std::vector<glm::vec2>& out) {
    // A 'rect' wins when both members are present.
    if (r.has("rect")) {
        const Json& v = r.at("rect");
        if (!v.is_array() || v.size() != 4 ||
            !std::all_of(v.begin(), v.end(), [](const Json& n) { return n.is_number(); })) {
            r.fail("'rect' must be [x0, z0, x1, z1]");
            return false;
        }
        float x0 = v[0].get<float>(), z0 = v[1].get<float>(), x1 = v[2].get<float>(), z1 = v[3].get<float>();
        // The two corners may come in either order: [10, 0, 0, 5] becomes x from 0 to 10 and z
        // from 0 to 5. The outline below thus has the same winding for every rectangle.
        if (x0 > x1) std::swap(x0, x1);
        if (z0 > z1) std::swap(z0, z1);
        if (x1 - x0 <= 0 || z1 - z0 <= 0) {
            r.fail("'rect' has no area");
            return false;
        }
        out = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
        return true;
    }
    if (r.has("outline")) {
        const Json& v = r.at("outline");
        out.clear();
        if (v.is_array())
            for (const Json& p : v) {
                glm::vec2 point;
                // Stopping at the first bad point leaves `out` shorter than the list, which the
                // size check below turns into a single error.
                if (!ReadPoint(p, point)) break;
                out.push_back(point);
            }
        if (!v.is_array() || out.size() != v.size() || out.size() < 3) {
            r.fail("'outline' must list at least 3 points [x, z]");
            return false;
        }
        return true;
    }
    r.fail("needs a 'rect' or an 'outline'");
    return false;
}

class Parser {
public:
    // Fills one description from one JSON document. Edges refer to nodes by their index in
    // out_.nodes, and nodeIndex_ maps ids to the same indices, so nodes may only be appended, not
    // removed or reordered.
    Parser(WorldDescription& out, const WorldErrorSink& sink) : out_(out), sink_(sink) {}

    void parse(const Json& json) {
        ElementReader top(json, "world", sink_);
        if (!json.is_object()) {
            top.fail("must be an object");
            return;
        }
        top.checkKeys(kTopKeys);
        out_.seed = static_cast<std::uint32_t>(top.integer("seed", 1, 0, 2147483647));
        out_.layer = top.integer("layer", 0, 0, 31);
        // The terrain comes first: roads and blocks without heights stand on it.
        if (top.has("terrain")) parseTerrain(json.at("terrain"));
        if (top.has("roads")) {
            parseRoads(json.at("roads"));
            // Runs when the grid's edges and the listed edges are all in place, because it
            // compares every pair.
            reportCrossings();
        }
        if (top.has("blocks")) {
            const Json& blocks = json.at("blocks");
            if (!blocks.is_array())
                top.fail("'blocks' must be a list");
            else
                for (std::size_t i = 0; i < blocks.size(); ++i)
                    parseBlock(blocks[i], "blocks[" + std::to_string(i) + "]");
        }
        // Runs last, when the terrain and all nodes are known. Nodes given without a height have y
        // = 0 until here and now take the ground's height, plus the lift where there is terrain.
        // The earlier edge checks use only x and z, so they don't depend on this step.
        const float lift = out_.terrain ? kRoadLiftOverTerrain : 0.0f;
        for (RoadNode& node : out_.nodes)
            if (!node.hasHeight) node.position.y = out_.groundHeight(node.position.x, node.position.z) + lift;
    }

private:
    // Gives -1 for an unknown id; callers must test for that before using it as an index.
    int node(const std::string& id) const {
        auto it = nodeIndex_.find(id);
        return it == nodeIndex_.end() ? -1 : it->second;
    }

    void parseRoads(const Json& roads) {
        const WorldErrorSink& sink = sink_;
        ElementReader r(roads, "roads", sink);
        if (!roads.is_object()) {
            r.fail("must be an object");
            return;
        }
        r.checkKeys(kRoadKeys);
        // Read before the grid and the edges, which both use it as their default.
        defaultLaneWidth_ = r.number("laneWidth", 3.5f);
        if (r.has("nodes")) {
            const Json& nodes = roads.at("nodes");
            if (!nodes.is_array())
                r.fail("'nodes' must be a list");
            else
                for (std::size_t i = 0; i < nodes.size(); ++i)
                    parseNode(nodes[i], "roads.nodes[" + std::to_string(i) + "]");
        }
        // Between nodes and edges, so that a listed edge can join grid nodes by their generated
        // ids, such as "r0c1".
        if (r.has("grid")) parseGrid(roads.at("grid"));
        if (r.has("edges")) {
            const Json& edges = roads.at("edges");
            if (!edges.is_array())
                r.fail("'edges' must be a list");
            else
                for (std::size_t i = 0; i < edges.size(); ++i)
                    parseEdge(edges[i], "roads.edges[" + std::to_string(i) + "]");
        }
    }

    // ["A", x, z], ["A", x, y, z] or {"id": "A", "at": [x, z] or [x, y, z]}
    void parseNode(const Json& v, const std::string& element) {
        const WorldErrorSink& sink = sink_;
        ElementReader r(v, element, sink);
        std::string id;
        std::vector<float> coords;
        // Appends numbers to `coords` and tells whether two or three were read. `first` skips the
        // id at the front of the list form.
        auto readCoords = [&](const Json& list, std::size_t first) {
            for (std::size_t i = first; i < list.size(); ++i) {
                if (!list[i].is_number()) return false;
                coords.push_back(list[i].get<float>());
            }
            return coords.size() == 2 || coords.size() == 3;
        };
        // Both forms end up in `id` and `coords`, so one check below covers all malformed nodes,
        // including those with an empty id.
        bool wellFormed = false;
        if (v.is_array() && !v.empty() && v[0].is_string()) {
            id = v[0].get<std::string>();
            wellFormed = readCoords(v, 1);
        } else if (v.is_object()) {
            r.checkKeys({"id", "at"});
            id = r.text("id", "");
            wellFormed = r.has("at") && v.at("at").is_array() && readCoords(v.at("at"), 0);
        }
        if (!wellFormed || id.empty()) {
            r.fail("a node is [\"id\", x, z], [\"id\", x, y, z] or {\"id\": ..., \"at\": [x, (y,) z]}");
            return;
        }
        addNode(r, id, coords);
    }

    // The first definition of an id wins. A repeated one is reported and dropped, so edges to that
    // id lead to the earlier node.
    void addNode(ElementReader& r, const std::string& id, const std::vector<float>& coords) {
        if (node(id) >= 0) {
            r.fail("node '" + id + "' is defined twice");
            return;
        }
        RoadNode node;
        node.id = id;
        node.hasHeight = coords.size() == 3;
        // Two coordinates are x and z, so [5, 8] becomes (5, 0, 8); three are taken as x, y, z.
        node.position =
            node.hasHeight ? glm::vec3(coords[0], coords[1], coords[2]) : glm::vec3(coords[0], 0, coords[1]);
        // The size before push_back is the index the node is about to get.
        nodeIndex_[id] = static_cast<int>(out_.nodes.size());
        out_.nodes.push_back(node);
    }

    // Reads the shared edge settings (also used by the grid) into `edge`.
    void readEdgeSettings(ElementReader& r, RoadEdge& edge) {
        // The kind comes first because the default pavement and speed limit depend on it.
        std::string kind = r.text("kind", "street");
        if (kind == "street")
            edge.kind = RoadKind::Street;
        else if (kind == "highway")
            edge.kind = RoadKind::Highway;
        else if (kind == "dirt")
            edge.kind = RoadKind::Dirt;
        else
            r.fail("unknown kind '" + kind + "' (street, highway or dirt)");
        const float defaultPavement = edge.kind == RoadKind::Street ? 2.5f : 0.0f;
        const float defaultSpeed = edge.kind == RoadKind::Highway ? 100.0f
                                   : edge.kind == RoadKind::Dirt  ? 40.0f
                                                                  : 50.0f;
        edge.lanesForward = r.integer("lanes", 1, 0, 8);
        // Takes the forward count by default, so "lanes": 2 alone means two lanes each way. A
        // one-way road has to say "lanesBack": 0.
        edge.lanesBackward = r.integer("lanesBack", edge.lanesForward, 0, 8);
        edge.laneWidth = r.number("laneWidth", defaultLaneWidth_);
        // 'width' covers all lanes together and replaces 'laneWidth': 12 m over 2 + 1 lanes gives
        // 4 m each. A rejected width comes back as -1 and leaves the lane width alone, and the
        // lane count test avoids a division by zero.
        if (r.has("width")) {
            float width = r.number("width", -1);
            if (width >= 0 && edge.laneCount() > 0)
                edge.laneWidth = width / static_cast<float>(edge.laneCount());
        }
        edge.pavement = r.number("pavement", defaultPavement);
        edge.speedLimit = r.number("speedLimit", defaultSpeed);
        if (edge.laneCount() == 0) r.fail("needs at least one lane");
        // Left out when the element has already failed, so an earlier error doesn't bring this one
        // along.
        if (edge.laneWidth <= 0 && r.ok()) r.fail("'width' must be positive");
    }

    // ["A", "B"] or {"from": "A", "to": "B", ...}
    void parseEdge(const Json& v, const std::string& element) {
        const WorldErrorSink& sink = sink_;
        ElementReader r(v, element, sink);
        RoadEdge edge;
        edge.name = element;
        std::string from, to;
        if (v.is_array() && v.size() == 2 && v[0].is_string() && v[1].is_string()) {
            from = v[0].get<std::string>();
            to = v[1].get<std::string>();
        } else if (v.is_object()) {
            r.checkKeys(kEdgeKeys);
            from = r.text("from", "");
            to = r.text("to", "");
        } else {
            r.fail("an edge is [\"from\", \"to\"] or an object with \"from\" and \"to\"");
            return;
        }
        // Read before the ends are checked, so mistakes in the settings and in the node names are
        // reported together.
        readEdgeSettings(r, edge);
        edge.from = node(from);
        edge.to = node(to);
        if (edge.from < 0) r.fail("edge from '" + from + "' to '" + to + "': no node '" + from + "'");
        if (edge.to < 0) r.fail("edge from '" + from + "' to '" + to + "': no node '" + to + "'");
        // The test for >= 0 keeps two unknown nodes, both -1, from being reported as a loop.
        if (edge.from >= 0 && edge.from == edge.to) r.fail("edge from '" + from + "' to itself");
        if (!r.ok()) return;
        addEdge(edge, r);
    }

    // Needs valid node indices. The distance counts x and z only, so two nodes one above the other
    // are refused as well: a road's direction lies in that plane and needs some length there.
    void addEdge(RoadEdge edge, ElementReader& r) {
        glm::vec3 a = out_.nodes[static_cast<std::size_t>(edge.from)].position;
        glm::vec3 b = out_.nodes[static_cast<std::size_t>(edge.to)].position;
        if (glm::length(glm::vec2(a.x - b.x, a.z - b.z)) < 1.0f) {
            r.fail("its nodes are less than 1 m apart");
            return;
        }
        out_.edges.push_back(edge);
    }

    // Two roads that cross away from their nodes cut each other's surfaces and pavements (and
    // their lanes never meet): they need a shared node there.
    void reportCrossings() {
        auto flat = [&](int node) {
            const glm::vec3& p = out_.nodes[static_cast<std::size_t>(node)].position;
            return glm::vec2(p.x, p.z);
        };
        auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
            return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
        };
        const std::vector<RoadEdge>& edges = out_.edges;
        // Starting j after i visits each pair once, so a crossing is reported a single time, under
        // the edge that was added earlier.
        for (std::size_t i = 0; i < edges.size(); ++i)
            for (std::size_t j = i + 1; j < edges.size(); ++j) {
                const RoadEdge &a = edges[i], &b = edges[j];
                // Edges that share a node meet at its junction.
                if (a.from == b.from || a.from == b.to || a.to == b.from || a.to == b.to) continue;
                const glm::vec2 p = flat(a.from), q = flat(a.to), r = flat(b.from), t = flat(b.to);
                // The ends of each road must lie strictly on opposite sides of the other. For (0,
                // 0)-(10, 0) and (5, -5)-(5, 5) the side values are -50 and 50, then 50 and -50,
                // so both products are negative. An end that just touches the other road gives 0
                // and is not reported. Heights play no part, so a road passing over another counts
                // as a crossing.
                if (cross(p, q, r) * cross(p, q, t) < 0 && cross(r, t, p) * cross(r, t, q) < 0)
                    sink_(a.name, "crosses " + b.name + " away from their nodes; join them at a shared node");
            }
    }

    // A rectangular street grid: nodes <prefix>r<row>c<column>, every neighbour joined.
    void parseGrid(const Json& v) {
        const WorldErrorSink& sink = sink_;
        ElementReader r(v, "roads.grid", sink);
        if (!v.is_object()) {
            r.fail("must be an object");
            return;
        }
        r.checkKeys(kGridKeys);
        // The second number of 'origin' and 'spacing' runs along z.
        glm::vec2 origin = r.pair("origin", glm::vec2(0.0f));
        glm::vec2 spacing = r.pair("spacing", glm::vec2(100.0f));
        int columns = r.integer("columns", 2, 1, 200);
        int rows = r.integer("rows", 2, 1, 200);
        std::string prefix = r.text("prefix", "");
        RoadEdge settings;
        readEdgeSettings(r, settings);
        if (spacing.x <= 0 || spacing.y <= 0) r.fail("'spacing' must be positive");
        // Nothing has been added yet, so faulty settings leave no half-built grid behind.
        if (!r.ok()) return;
        auto id = [&](int row, int column) {
            return prefix + "r" + std::to_string(row) + "c" + std::to_string(column);
        };
        // All nodes go in before any edge, because a join looks up a neighbour to the right or in
        // the next row.
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                addNode(r, id(row, column),
                        {origin.x + spacing.x * static_cast<float>(column),
                         origin.y + spacing.y * static_cast<float>(row)});
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                auto join = [&](int toRow, int toColumn) {
                    RoadEdge edge = settings;
                    edge.name = "roads.grid " + id(row, column) + "->" + id(toRow, toColumn);
                    edge.from = node(id(row, column));
                    edge.to = node(id(toRow, toColumn));
                    if (edge.from >= 0 && edge.to >= 0) addEdge(edge, r);
                };
                // Joining only towards higher columns and rows gives each pair of neighbours one
                // edge: 3 columns by 2 rows make 4 + 3 = 7.
                if (column + 1 < columns) join(row, column + 1);
                if (row + 1 < rows) join(row + 1, column);
            }
        if (r.has("blocks")) {
            // One block per grid cell, inside the roads around it.
            const float inset = settings.halfWidth();
            int index = 0;
            for (int row = 0; row + 1 < rows; ++row)
                for (int column = 0; column + 1 < columns; ++column) {
                    // A copy for each cell, since the cell's own rectangle is written into it
                    // below.
                    Json block = v.at("blocks");
                    if (!block.is_object()) {
                        r.fail("'blocks' must be an object with the settings of each cell's block");
                        return;
                    }
                    // With origin 0, spacing 100 and an inset of 6, the first cell's block runs
                    // from 6 to 94.
                    float x0 = origin.x + spacing.x * static_cast<float>(column) + inset;
                    float z0 = origin.y + spacing.y * static_cast<float>(row) + inset;
                    float x1 = origin.x + spacing.x * static_cast<float>(column + 1) - inset;
                    float z1 = origin.y + spacing.y * static_cast<float>(row + 1) - inset;
                    // Cells with less than 2 m between their roads get no block. They use up no
                    // index either, so the block names stay consecutive.
                    if (x1 - x0 < 2 || z1 - z0 < 2) continue;
                    // Replaces any 'rect' in the settings. An 'outline' there has no effect, as
                    // ReadOutline looks for 'rect' first.
                    block["rect"] = Json::array({x0, z0, x1, z1});
                    parseBlock(block, "roads.grid.blocks[" + std::to_string(index++) + "]");
                }
        }
    }

    void parseBlock(const Json& v, const std::string& element) {
        const WorldErrorSink& sink = sink_;
        ElementReader r(v, element, sink);
        if (!v.is_object()) {
            r.fail("a block must be an object");
            return;
        }
        r.checkKeys(kBlockKeys);
        BlockDescription block;
        block.name = element;
        // Without a usable outline the block is dropped. Later errors are reported, but the block
        // itself is still added.
        if (!ReadOutline(r, block.outline)) return;
        // May be negative, unlike the heights of buildings.
        block.height = r.number("height", 0.15f, true);
        block.walkable = r.boolean("walkable", false);
        if (r.has("buildings")) {
            const Json& list = v.at("buildings");
            if (!list.is_array())
                r.fail("'buildings' must be a list");
            else
                for (std::size_t i = 0; i < list.size(); ++i) {
                    // Each building has its own reader, so a faulty one is left out without
                    // affecting its neighbours.
                    ElementReader b(list[i], element + ".buildings[" + std::to_string(i) + "]", sink);
                    if (!list[i].is_object()) {
                        b.fail("a building must be an object");
                        continue;
                    }
                    b.checkKeys({"rect", "outline", "height", "material"});
                    BuildingDescription building;
                    if (!ReadOutline(b, building.footprint)) continue;
                    building.height = b.number("height", 10);
                    building.material = b.integer("material", -1, -1, 1000000);
                    if (building.height <= 0) b.fail("'height' must be positive");
                    if (b.ok()) block.buildings.push_back(std::move(building));
                }
        }
        if (r.has("fill")) {
            ElementReader f(v.at("fill"), element + ".fill", sink);
            f.checkKeys(kFillKeys);
            BuildingFill fill;
            // Settings that are left out keep the defaults of BuildingFill.
            fill.lot = f.number("lot", fill.lot);
            fill.depth = f.number("depth", fill.depth);
            fill.setback = f.number("setback", fill.setback);
            fill.gap = f.number("gap", fill.gap);
            // A single number makes the lowest and highest height equal; two numbers may come in
            // either order.
            glm::vec2 heights = f.pair("height", {fill.minHeight, fill.maxHeight});
            fill.minHeight = std::min(heights.x, heights.y);
            fill.maxHeight = std::max(heights.x, heights.y);
            if (fill.lot < 2) f.fail("'lot' must be at least 2 m");
            if (fill.minHeight <= 0) f.fail("'height' must be positive");
            // On an error the block stays, but without its fill.
            if (f.ok()) block.fill = fill;
        }
        out_.blocks.push_back(std::move(block));
    }

    void parseTerrain(const Json& v) {
        const WorldErrorSink& sink = sink_;
        ElementReader r(v, "terrain", sink);
        if (!v.is_object()) {
            r.fail("must be an object");
            return;
        }
        r.checkKeys(kTerrainKeys);
        TerrainDescription t;
        t.origin = r.pair("origin", glm::vec2(0.0f));
        t.cellSize = r.number("cellSize", 4);
        // The default of 0 cells fails the range check below, so 'cells' has to be given.
        glm::vec2 cells = r.pair("cells", glm::vec2(0.0f));
        t.columns = static_cast<int>(cells.x);
        t.rows = static_cast<int>(cells.y);
        if (t.cellSize <= 0) r.fail("'cellSize' must be positive");
        if (t.columns < 1 || t.rows < 1 || t.columns > 4096 || t.rows > 4096)
            r.fail("'cells' must be [columns, rows], each from 1 to 4096");
        if (!r.ok()) return;
        // Samples lie on the corners of the cells, one more than the cells in each direction: 10 x
        // 20 cells need 11 x 21 = 231. The limits checked above keep this product small.
        const std::size_t samples =
            static_cast<std::size_t>(t.columns + 1) * static_cast<std::size_t>(t.rows + 1);
        float base = r.number("base", 0, true);
        if (r.has("heights")) {
            const Json& h = v.at("heights");
            if (!h.is_array() || h.size() != samples) {
                r.fail("'heights' must hold (columns + 1) x (rows + 1) = " + std::to_string(samples) +
                       " numbers");
                return;
            }
            for (const Json& n : h) {
                if (!n.is_number()) {
                    r.fail("'heights' must hold numbers only");
                    return;
                }
                // Listed heights are relative to 'base' and run row by row, the layout addHills
                // indexes.
                t.heights.push_back(base + n.get<float>());
            }
        } else {
            t.heights.assign(samples, base);
        }
        // Hills are added on top of either listed or flat heights, so `heights` must be filled
        // first.
        if (r.has("hills")) addHills(t, v.at("hills"), r);
        // A terrain with any error is left out entirely, and the nodes then get no lift.
        if (r.ok()) out_.terrain = std::move(t);
    }

    // Smooth rolling hills: a sum of seeded sine waves across the terrain.
    void addHills(TerrainDescription& t, const Json& v, ElementReader& parent) {
        const WorldErrorSink& sink = sink_;
        ElementReader r(v, "terrain.hills", sink);
        r.checkKeys({"amplitude", "wavelength", "seed"});
        float amplitude = r.number("amplitude", 5);
        float wavelength = r.number("wavelength", 100);
        int seed = r.integer("seed", 1, 0, 2147483647);
        if (wavelength <= 0) r.fail("'wavelength' must be positive");
        if (!r.ok()) {
            // The hills have a reader of their own, so the failure is passed on to the terrain's
            // reader; otherwise the terrain would be stored without its hills.
            parent.fail("has broken hills");
            return;
        }
        // The seed alone decides the waves, drawn as angle then phase for each one. Changing the
        // number or order of these draws would reshape the hills of existing worlds.
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        struct Wave {
            glm::vec2 direction;
            float phase, scale;
        };
        std::vector<Wave> waves;
        for (int i = 0; i < 4; ++i) {
            float angle = unit(random) * 6.2831853f;
            waves.push_back({{std::cos(angle), std::sin(angle)},
                             unit(random) * 6.2831853f,
                             1.0f + static_cast<float>(i)});
        }
        // The wave with scale s is s times shorter and s times lower than the first. Together they
        // reach at most 1 + 1/2 + 1/3 + 1/4 = 2.08, so an amplitude of 5 moves the ground by no
        // more than about 5 * 0.5 * 2.08 = 5.2 m up or down.
        for (int row = 0; row <= t.rows; ++row)
            for (int column = 0; column <= t.columns; ++column) {
                // World coordinates, not grid indices, so another cell size samples the same hills
                // more finely or coarsely.
                glm::vec2 p = t.origin + glm::vec2(column, row) * t.cellSize;
                float h = 0;
                for (const Wave& w : waves)
                    h += std::sin(glm::dot(p, w.direction) * 6.2831853f * w.scale / wavelength + w.phase) /
                         w.scale;
                t.heights[static_cast<std::size_t>(row * (t.columns + 1) + column)] += amplitude * 0.5f * h;
            }
    }

    WorldDescription& out_;
    const WorldErrorSink& sink_;
    std::map<std::string, int> nodeIndex_;
    float defaultLaneWidth_ = 3.5f;
};

} // namespace

const char* ToString(RoadKind kind) {
    switch (kind) {
    case RoadKind::Street:
        return "street";
    case RoadKind::Highway:
        return "highway";
    case RoadKind::Dirt:
        return "dirt";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// Works in units of cells from the origin, and all four borders count as inside.
bool TerrainDescription::contains(float x, float z) const {
    float u = (x - origin.x) / cellSize, v = (z - origin.y) / cellSize;
    return u >= 0 && v >= 0 && u <= static_cast<float>(columns) && v <= static_cast<float>(rows);
}

// Blends the four samples around the point, first along x and then along z. A point outside the
// terrain gets the height of the nearest border point, so use contains() to tell the two cases
// apart.
float TerrainDescription::heightAt(float x, float z) const {
    if (heights.empty()) return 0;
    float u = std::clamp((x - origin.x) / cellSize, 0.0f, static_cast<float>(columns));
    float v = std::clamp((z - origin.y) / cellSize, 0.0f, static_cast<float>(rows));
    // On the far border there is no cell further on, so the last one is used with a fraction of 1:
    // with 10 columns, u = 10 gives c = 9 and fu = 1.
    int c = std::min(static_cast<int>(u), columns - 1);
    int r = std::min(static_cast<int>(v), rows - 1);
    float fu = u - static_cast<float>(c), fv = v - static_cast<float>(r);
    float h00 = sample(c, r), h10 = sample(c + 1, r), h01 = sample(c, r + 1), h11 = sample(c + 1, r + 1);
    // With samples 0 and 2 in the near row, 4 and 6 in the far row and both fractions 0.5, the
    // rows give 1 and 5 and the result is 3.
    return (h00 * (1 - fu) + h10 * fu) * (1 - fv) + (h01 * (1 - fu) + h11 * fu) * fv;
}

// Searches the nodes one by one and gives -1 when the id is unknown.
int WorldDescription::findNode(const std::string& id) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].id == id) return static_cast<int>(i);
    return -1;
}

bool ParseWorldDescription(const Json& json, WorldDescription& out, const WorldErrorSink& error) {
    // Clears what the caller passed in, so nothing from an earlier parse remains.
    out = WorldDescription{};
    bool reported = false;
    // Notes that something was reported even when the caller gave no callback. It must outlive the
    // parser, which keeps only a reference to it.
    WorldErrorSink sink = [&](const std::string& element, const std::string& message) {
        reported = true;
        if (error) error(element, message);
    };
    Parser parser(out, sink);
    parser.parse(json);
    return !reported;
}

} // namespace vt
