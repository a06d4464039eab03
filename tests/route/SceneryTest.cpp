// The scenery along every route stays scenery: off the road, clear of the drop spot's delivery
// camera, without colliders; and the village round the drop spot has its lit cottages and lamps.
#include <algorithm>
#include <limits>

#include "RouteFixture.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace {
struct Scenery : Scenario {
    // Metres from `p` to the centre line of the nearest stretch of road, on the ground.
    static float offRoad(Object& road, glm::vec3 p) {
        float best = std::numeric_limits<float>::max();
        for (MeshRenderer* stretch : road.GetComponentsInChildren<MeshRenderer>()) {
            const auto& line = stretch->shape.params.points;
            for (size_t i = 0; i + 1 < line.size(); ++i) best = std::min(best, flatDistance(line[i], line[i + 1], p));
        }
        return best;
    }
    static float flatDistance(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
        glm::vec2 a2(a.x, a.z), ab(b.x - a.x, b.z - a.z), p2(p.x, p.z);
        float len2 = glm::dot(ab, ab);
        float t = len2 > 0 ? std::clamp(glm::dot(p2 - a2, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::distance(p2, a2 + t * ab);
    }
};
}  // namespace

TEST_F(Scenery, EveryRouteIsDressedBesideTheRoadAndTheDropSpotStaysInView) {
    for (std::string level : {"1", "2", "3", "4", "5", "Tutorial"}) {
        SCOPED_TRACE("level " + level);
        const std::string root = level == "Tutorial" ? "Tutorial" : "Level " + level;
        prefs().SetInt("Tutorial", level == "Tutorial" ? 0 : 1);
        if (level != "Tutorial") prefs().SetInt("LS", std::stoi(level) - 1);
        start();
        ASSERT_TRUE(t.engine.content().errors().empty()) << t.engine.content().errors().front();
        Object* scenery = anywhere(root + "/Scenery");
        ASSERT_NE(scenery, nullptr);

        EXPECT_TRUE(scenery->GetComponentsInChildren<Collider>().empty()) << "scenery never stops the sleigh";
        Object* road = anywhere(root + "/Road");
        float halfRoad = road->GetComponentInChildren<MeshRenderer>()->shape.params.width / 2;
        // The delivery camera's first view: from where it starts to the house.
        glm::vec3 house = anywhere(root + "/DropSpot/House")->transform.position();
        Object* cam = anywhere(root + "/DropSpot/CineCam");
        if (!cam) cam = anywhere(root + "/DropSpot/Victory/CineCam");
        ASSERT_NE(cam, nullptr);
        glm::vec3 camera = cam->transform.position();

        size_t props = 0;
        for (auto& group : scenery->children()) {
            if (group->name == "Tracks") continue;  // the runners' grooves lie on the road
            for (auto& prop : group->children()) {
                ++props;
                glm::vec3 at = prop->transform.position();
                EXPECT_GT(offRoad(*road, at), halfRoad + 0.5f) << prop->path() << " stands on the road";
                EXPECT_GT(flatDistance(camera, house, at), 4.0f) << prop->path() << " blocks the delivery camera";
            }
        }
        EXPECT_GT(props, 200u);

        // The village: cottages with lit windows and lamp posts with their lights round the drop spot.
        int cottages = 0, lamps = 0;
        for (auto& prop : anywhere(root + "/Scenery/Village")->children()) {
            Object* window = prop->Find("Window L");
            if (prop->name.rfind("Cottage", 0) == 0 && window && window->GetComponent<MeshRenderer>()->emissive.a > 0)
                ++cottages;
            if (prop->name.rfind("Lamp Post", 0) == 0 && prop->GetComponentInChildren<Light>()) ++lamps;
        }
        EXPECT_GE(cottages, 6);
        EXPECT_GE(lamps, 4);
    }
}
