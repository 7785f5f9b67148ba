// Test support for the inventory popup's tabs: the room info kit's product,
// record, rooms and sheets, with the tabs' layouts (tests/fixtures/inventory)
// and the labels' font in the app package, and the player's identity as the
// Facebook side reports it. Everything is put back after each test.
#pragma once

#include "framework/display/ZBRDrawable.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "support/RoomInfoTestKit.h"

#include <string>

namespace zbrtest {

class InventoryTest : public RoomInfoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The user id (as the Facebook id) and whether a Facebook session is open.
    static void Player(const std::string& userId, bool facebookSession);
    // The first child of that name in the view's display list, or null.
    template <class T>
    static T* ChildOf(zobrin::KSWidgetView* view, const std::string& name) {
        if (!view) return nullptr;
        for (zobrin::ZBRDrawable* child : view->getChildren())
            if (child->getName() == name) return dynamic_cast<T*>(child);
        return nullptr;
    }
};

}  // namespace zbrtest
