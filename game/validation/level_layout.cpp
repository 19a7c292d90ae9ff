/*
 * Surveys a placed level into the lists the rules work on: stops in driving order, items by kind,
 * fare zones and points of interest. ChainStops follows the links between stops and has SiteOf
 * describe each one, then CollectItems sorts the other objects by group name and tag. The layout
 * keeps pointers into the level's tree, so it is valid only while the level is placed. Reading a
 * stop's queue places another scene for a moment, so the survey also needs a current world.
 */
#include "game/validation/level_layout.h"

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/passengers/bus_stop.h"
#include "game/route/inter_mediate_points_for_preview.h"
#include "game/validation/component_fields.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <map>

namespace vantorra::validation {
namespace {

// Gives a horizontal direction of length 1. A vector that points straight up or down has no
// horizontal part and yields +z instead of a division by zero.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0, 0, 1);
}

Pose PoseOf(const vt::GameObject& object) {
    return {object.transform().position(), Flat(object.transform().forward())};
}

// The path below the level content's root, beginning with the root's name: "City02/Stops/Stop1".
std::string PathIn(const vt::GameObject& root, const vt::GameObject& object) {
    std::string path = object.name();
    // Stops at the root's parent, so the path includes the root's name but not that of the holder
    // above it.
    for (const vt::GameObject* o = object.parent(); o && o != root.parent(); o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

// A box is preferred to a sphere. With neither, the zone stays at the object's position with its
// default extent.
Item ItemOf(const vt::GameObject& root, vt::GameObject& object) {
    Item item{&object, PathIn(root, object), {}, 0.5f};
    const vt::Transform& t = object.transform();
    const glm::vec3 scale = t.lossyScale();
    item.zone.rotation = t.rotation();
    item.zone.center = t.position();
    if (auto* box = object.GetComponent<vt::BoxCollider>()) {
        item.zone.center = t.TransformPoint(box->center());
        // Half the scaled size: a box 4 wide at scale 2 reaches 4 to each side of its centre.
        item.zone.half = box->size() * scale * 0.5f;
    } else if (auto* sphere = object.GetComponent<vt::SphereCollider>()) {
        item.zone.center = t.TransformPoint(sphere->center());
        // The largest scale of the three axes is used, so the zone is never smaller than a sphere
        // stretched along one of them.
        const float r = sphere->radius() * std::max({scale.x, scale.y, scale.z});
        item.zone.half = glm::vec3(r);
    }
    // The larger horizontal half extent, with height ignored: half extents of 3, 1 and 2 give a
    // radius of 3.
    item.radius = std::max(item.zone.half.x, item.zone.half.z);
    return item;
}

bool HasTrigger(const vt::GameObject& object) {
    return object.GetComponent<vt::BoxCollider>() || object.GetComponent<vt::SphereCollider>();
}

// Until the level's items have components of their own, the content groups them by kind under the
// level root; fare zones carry the tag the fares are paid for.
void CollectItems(vt::GameObject& root, LevelLayout& layout) {
    // Several group names may fill one list: landmines count as hazards, and gifts and credit
    // stations as pick-ups.
    const std::map<std::string, std::vector<Item>*> groups{
        {"Fuel", &layout.fuel},     {"Checkpoints", &layout.checkpoints}, {"Coins", &layout.coins},
        {"Cash", &layout.cash},     {"Hazards", &layout.hazards},         {"Landmines", &layout.hazards},
        {"Gifts", &layout.pickUps}, {"CreditStations", &layout.pickUps},
    };
    // Only the root's direct children are groups, and only their direct children are items;
    // whatever lies deeper is part of an item. Among the speed checks, an object with a collider
    // is a check and one without is a sign.
    for (vt::Transform* groupTransform : root.transform().children()) {
        vt::GameObject& group = groupTransform->gameObject();
        for (vt::Transform* child : group.transform().children()) {
            vt::GameObject& object = child->gameObject();
            if (group.name() == "SpeedChecks")
                (HasTrigger(object) ? layout.speedChecks : layout.speedSigns).push_back(ItemOf(root, object));
            else if (auto it = groups.find(group.name()); it != groups.end())
                it->second->push_back(ItemOf(root, object));
        }
    }
    // Fare zones go by tag at any depth, so the whole tree is walked, root included. An object
    // already listed through its group can be listed here as well.
    std::vector<vt::GameObject*> pending{&root};
    while (!pending.empty()) {
        vt::GameObject* object = pending.back();
        pending.pop_back();
        if (object->CompareTag("BusFare")) layout.fareZones.push_back(ItemOf(root, *object));
        for (vt::Transform* child : object->transform().children())
            pending.push_back(&child->gameObject());
    }
}

// Where the stop scene's passengers wait: the scene placed at the stop as the stop places it.
std::vector<glm::vec3> QueueOf(const BusStop& stop) {
    std::vector<glm::vec3> queue;
    if (stop.CutSceen.empty()) return queue;
    const vt::Template* scene = vt::Resources::LoadTemplate(stop.CutSceen);
    if (!scene) return queue;
    const vt::Transform& at = stop.transform();
    vt::GameObject* placed = vt::GameObject::Instantiate(*scene, at.position(), at.rotation());
    if (!placed) return queue;
    // A manager whose "End" is true is passed over; one without that field counts as waiting.
    for (vt::Component* manager : ComponentsWithField({placed}, "passengerInBus")) {
        auto end = BoolField(*manager, "End");
        if (end && *end) continue;
        for (vt::GameObject* passenger : ReferencedObjects(*manager, "passengerInBus"))
            if (passenger) queue.push_back(passenger->transform().position());
    }
    // The positions were copied out as plain vectors, so the queue stays valid once the scene is
    // gone.
    vt::GameObject::Destroy(placed);
    vt::World::Current()->flushDestroyed();
    return queue;
}

StopSite SiteOf(const vt::GameObject& root, const BusStop& stop) {
    StopSite site;
    site.object = &stop.gameObject();
    site.path = PathIn(root, *site.object);
    site.stop = &stop;
    site.zone = PoseOf(*site.object);
    // Without this pose hasBusBack is not set, and the drive plan ends at this stop.
    if (stop.busPosition) {
        site.busBack = PoseOf(*stop.busPosition);
        site.hasBusBack = true;
    }
    if (vt::Transform* shelter = site.object->transform().Find("Shelter"))
        site.shelter = &shelter->gameObject();
    // At the last stop the scene's passengers alight; nobody queues.
    if (!stop.EndPoint) site.queue = QueueOf(stop);
    site.duration = static_cast<float>(stop.duration);
    site.last = stop.EndPoint;
    return site;
}

// A chain begins at an active stop that no other stop points to, and follows nextStop from there.
// With A to B to C, only A is a beginning, and the stops are listed A, B, C. An inactive stop
// cannot begin a chain but is taken when a link leads to it.
void ChainStops(vt::GameObject& root, LevelLayout& layout) {
    const std::vector<BusStop*> all = root.GetComponentsInChildren<BusStop>(true);
    std::vector<const BusStop*> pointedTo;
    // A link to an object without a BusStop points to no stop and ends the chain.
    for (const BusStop* stop : all)
        if (stop->nextStop)
            if (const BusStop* next = stop->nextStop->GetComponent<BusStop>()) pointedTo.push_back(next);
    std::vector<const BusStop*> chained;
    for (const BusStop* first : all) {
        if (!first->gameObject().activeInHierarchy()) continue;
        if (std::find(pointedTo.begin(), pointedTo.end(), first) != pointedTo.end()) continue;
        for (const BusStop* stop = first; stop;) {
            // Ends the walk at a stop already taken, which would otherwise go on forever: A to B
            // to C to B lists A, B and C once and sets chainLoops.
            if (std::find(chained.begin(), chained.end(), stop) != chained.end()) {
                layout.chainLoops = true;
                break;
            }
            chained.push_back(stop);
            layout.stops.push_back(SiteOf(root, *stop));
            stop = stop->nextStop ? stop->nextStop->GetComponent<BusStop>() : nullptr;
        }
    }
    // Stops no chain reached are kept by path. A closed ring such as A to B to A ends up here too,
    // since each of its stops is pointed to and none can begin a chain.
    for (const BusStop* stop : all)
        if (std::find(chained.begin(), chained.end(), stop) == chained.end())
            layout.strayStops.push_back(PathIn(root, stop->gameObject()));
}

} // namespace

// Fills in what the level's own tree can tell. Mode name, level number and start come from outside
// it and are set by the caller before the drive is planned.
LevelLayout SurveyLevel(vt::GameObject& root, const std::string& file) {
    LevelLayout layout;
    layout.file = file;
    layout.name = root.name();
    layout.root = &root;
    ChainStops(root, layout);
    CollectItems(root, layout);
    for (InterMediate_Points_For_Preview* point :
         root.GetComponentsInChildren<InterMediate_Points_For_Preview>(true))
        layout.pointsOfInterest.push_back(ItemOf(root, point->gameObject()));
    return layout;
}

} // namespace vantorra::validation
