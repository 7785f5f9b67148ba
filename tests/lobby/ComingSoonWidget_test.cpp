// The coming-soon page: as the tab page the product gives for a tab it has no
// page for, it shows its layout's plain sprites and builds nothing else, so
// its buttons and labels never appear and a tap finds nothing.
#include "lobby/ComingSoonWidget.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "product/LVBGameDelegate.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

namespace {

class ComingSoonWidgetTest : public zbrtest::SysPopupTest {
protected:
    void SetUp() override {
        SysPopupTest::SetUp();
        zbrtest::PackageSysPopupFixtures(
            folders, {"Art", "Btn"},
            zbrtest::WidgetLayout("ComingSoonWidget", {
                                                          {"Art", "bo", 200, 200},
                                                          {"Btn", "Button", 400, 200},
                                                      }));
        product = new lvb::LVBGameDelegate();
    }
    void TearDown() override {
        if (page) page->Destroy();
        product->release();
        SysPopupTest::TearDown();
    }
    lvb::LVBGameDelegate* product = nullptr;
    whitelabel::InventoryKSWidgetView* page = nullptr;
};

TEST_F(ComingSoonWidgetTest, ThePageShowsOnlyItsLayoutsPlainSprites) {
    page = product->CreateTabView("btnNotYet");
    ASSERT_NE(dynamic_cast<lvb::ComingSoonWidget*>(page), nullptr);
    EXPECT_NE(page->GetLayoutObjectByName("Art"), nullptr);
    EXPECT_EQ(page->GetLayoutObjectByName<zobrin::KSButton>("Btn"), nullptr);
    page->UpdateWidgets();
    EXPECT_FALSE(page->HandleTouchAtX(400, 200));
    EXPECT_FALSE(page->HandleTouchEndAtX(400, 200));
}

}  // namespace
