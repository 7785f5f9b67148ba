// Rectangles (fields, from a layout entry, point tests) and the layout entry record's copy.
#include "framework/display/ZBRRectangle.h"

#include "engine/AutoreleasePool.h"
#include "framework/display/layoutData.h"

#include <gtest/gtest.h>

using zobrin::layoutData;
using zobrin::ZBRRectangle;

TEST(ZBRRectangle, StartsEmptyAndTakesFourFields) {
    ZBRRectangle rect;
    EXPECT_EQ(rect.x, 0.0f);
    EXPECT_EQ(rect.width, 0.0f);
    rect.CreateFrom(1, 2, 3, 4);
    ZBRRectangle copy;
    // All four fields are taken over; a null source leaves the earlier values in place.
    copy.CopyFromRectangle(&rect);
    EXPECT_EQ(copy.x, 1.0f);
    EXPECT_EQ(copy.y, 2.0f);
    EXPECT_EQ(copy.width, 3.0f);
    EXPECT_EQ(copy.height, 4.0f);
    copy.CopyFromRectangle(nullptr);  // ignored
    EXPECT_EQ(copy.height, 4.0f);
}

// Only the size is halved, not the position: 80 by 40 becomes 40 by 20. The corner is then the
// centre minus half of the new size, so x = 100 - 20 = 80 and y = 50 - 10 = 40.
TEST(ZBRRectangle, FromLayoutEntryTurnsCentreAndHdSizeIntoDesignRectangle) {
    layoutData entry;
    entry.x = 100;
    entry.y = 50;
    entry.w = 80;
    entry.h = 40;
    ZBRRectangle* rect = ZBRRectangle::create();
    rect->CreateFrom(entry);
    EXPECT_EQ(rect->x, 80.0f);
    EXPECT_EQ(rect->y, 40.0f);
    EXPECT_EQ(rect->width, 40.0f);
    EXPECT_EQ(rect->height, 20.0f);
    // The rectangle from create() is not released by hand; draining the pool lets it go, so it
    // must come after the last use of rect.
    engine::AutoreleasePool::shared().drain();
}

// Both the lower and the upper bounds belong to the rectangle, so (0,0) and (10,10) are inside
// while 10.01 and -0.01 on one axis are enough to be outside.
TEST(ZBRRectangle, ContainsPointIncludesEdges) {
    ZBRRectangle rect;
    rect.CreateFrom(0, 0, 10, 10);
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {{0, 0, true},       {10, 10, true},    {5, 5, true},  {10.01f, 5, false},
                 {-0.01f, 5, false}, {5, 10.5f, false}, {5, -1, false}};
    for (const Case& c : cases) EXPECT_EQ(rect.ContainsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(layoutData, CopiesAllFields) {
    layoutData entry;
    EXPECT_TRUE(entry.type.empty());
    EXPECT_TRUE(entry.name.empty());
    EXPECT_EQ(entry.w, 0.0f);
    entry.type = "bo";
    entry.name = "bg";
    entry.x = 1;
    entry.y = 2;
    entry.w = 3;
    entry.h = 4;
    layoutData copy(entry);
    layoutData assigned;
    assigned = entry;
    // Runs the same checks on the copy-constructed and on the assigned entry; the sum is 1 + 2 + 3
    // + 4.
    for (const layoutData* e : {&copy, &assigned}) {
        EXPECT_EQ(e->type, "bo");
        EXPECT_EQ(e->name, "bg");
        EXPECT_EQ(e->x + e->y + e->w + e->h, 10.0f);
    }
}
