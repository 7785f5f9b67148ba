// A bonus-game picture's hidden place: where a touch begin and a touch move
// hit it (each tested at the dragged copy's offset from the finger), the hit
// distance, and that an end never hits.
#include "lobby/HiddenObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CollisionLog : public kestova::HiddenObjectDelegate {
public:
    void HandleCollision(std::string id) override { hits.push_back(id); }
    std::vector<std::string> hits;
};

struct HitCase {
    const char* name;
    char kind;  // 'b' begin, 'm' move, 'e' end
    int x;
    int y;
    float distance;
    bool hit;
};

TEST(HiddenObjectTest, TouchesHitWithinTheDistanceOfTheCopysOffset) {
    // The object rests at (100, 50); a begin is tested at (x - 30, y + 30), a move at (x - 30, y - 15).
    const HitCase cases[] = {
        {"begin on the offset point", 'b', 130, 20, 2, true},
        {"begin two away", 'b', 132, 20, 2, true},
        {"begin just past the distance", 'b', 132, 22, 2, false},
        {"begin on the object itself misses", 'b', 100, 50, 2, false},
        {"move on the offset point", 'm', 130, 65, 2, true},
        {"move uses its own offset, not the begin's", 'm', 130, 20, 2, false},
        {"move within a wide distance", 'm', 140, 65, 15, true},
        {"move just past a wide distance", 'm', 146, 65, 15, false},
        {"end never hits", 'e', 130, 65, 50, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = new kestova::HiddenObject();
        CollisionLog log;
        object->SetDelegate(&log);
        object->SetId("ha_lamp");
        object->SetPosition(100, 50);
        object->SetDistance(c.distance);
        bool consumed = false;
        if (c.kind == 'b') consumed = object->HandleTouchAtX(c.x, c.y);
        if (c.kind == 'm') consumed = object->HandleTouchMoveAtX(c.x, c.y);
        if (c.kind == 'e') consumed = object->HandleTouchEndAtX(c.x, c.y);
        EXPECT_EQ(consumed, c.hit);
        EXPECT_EQ(log.hits, c.hit ? std::vector<std::string>{"ha_lamp"} : std::vector<std::string>{});
        object->release();
    }
}

TEST(HiddenObjectTest, AHitWithoutADelegateIsStillConsumedAndTheDefaultDistanceIsTwo) {
    auto* object = new kestova::HiddenObject();
    EXPECT_EQ(object->GetDistance(), 2.0f);
    object->SetOrigin(3, 4);
    EXPECT_EQ(object->GetOrigin(), (std::pair<float, float>{3, 4}));
    EXPECT_TRUE(object->HandleTouchAtX(30, -30));
    object->release();
}

TEST(HiddenObjectTest, AnObjectMadeWithItsIdAndDelegateReportsToThatDelegate) {
    CollisionLog log;
    auto* object = new kestova::HiddenObject("ha_anchor", &log);
    EXPECT_EQ(object->GetId(), "ha_anchor");
    EXPECT_EQ(object->GetOrigin(), (std::pair<float, float>{0, 0}));
    object->SetPosition(100, 100);
    object->SetDistance(10);
    EXPECT_TRUE(object->HandleTouchAtX(130, 70));
    EXPECT_TRUE(object->HandleTouchMoveAtX(130, 115));
    EXPECT_FALSE(object->HandleTouchAtX(100, 100)) << "about 42 away";
    EXPECT_EQ(log.hits, (std::vector<std::string>{"ha_anchor", "ha_anchor"}));
    object->release();
}

}  // namespace
