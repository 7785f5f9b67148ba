// The screen manager's touch window and the queue of display containers whose
// destroy pools are cleared after a touch-up.
#include "framework/ui/ZBRScreenManager.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/DisplayContainer.h"
#include "framework/display/ZBRDrawable.h"

#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::DisplayContainer;
using zobrin::ZBRScreenManager;

class NamedDrawable : public zobrin::ZBRDrawable {
public:
    NamedDrawable(std::string name, std::vector<std::string>* destroyed) : m_destroyed(destroyed) {
        setName(std::move(name));
    }
    void Draw() override {}
    void Destroy() override { m_destroyed->push_back(getName()); }

private:
    std::vector<std::string>* m_destroyed;
};

class ZBRScreenManagerTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        manager = zobrin::EngineUtils::GetInstance()->screenManager;
    }
    void TearDown() override { manager->setTouchInProgress(false); }
    ZBRScreenManager* manager = nullptr;
};

TEST_F(ZBRScreenManagerTest, TouchInProgressFromTouchDownToTouchUp) {
    EXPECT_FALSE(manager->getTouchInProgress());
    manager->HandleTouchAtX(4, 4);
    EXPECT_TRUE(manager->getTouchInProgress());
    manager->HandleTouchMoveAtX(5, 5);
    EXPECT_TRUE(manager->getTouchInProgress());
    manager->HandleTouchEndAtX(5, 5);
    EXPECT_FALSE(manager->getTouchInProgress());
    // A move alone does not start the window.
    manager->HandleTouchMoveAtX(5, 5);
    EXPECT_FALSE(manager->getTouchInProgress());
}

TEST_F(ZBRScreenManagerTest, ClearsQueuedPoolsInQueueOrderAfterTheTouchUp) {
    std::vector<std::string> destroyed;
    NamedDrawable a("a", &destroyed), b("b", &destroyed), c("c", &destroyed);
    DisplayContainer first, second;
    auto* third = new DisplayContainer();
    first.addDisplayChild(&a);
    second.addDisplayChild(&b);
    third->addDisplayChild(&c);

    manager->HandleTouchAtX(0, 0);
    second.removeAndDestroyDisplayChild(&b);
    first.removeAndDestroyDisplayChild(&a);
    third->removeAndDestroyDisplayChild(&c);
    // Queued twice: the second clearing finds the pool empty.
    manager->HandleDestroyPool(&second);
    manager->HandleDestroyPool(nullptr);
    // Leaving the queue: its pool is cleared when it is destroyed, not at the touch-up.
    manager->RemoveDestroyPool(third);
    EXPECT_TRUE(destroyed.empty());

    manager->HandleTouchEndAtX(0, 0);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"b", "a"}));
    delete third;
    EXPECT_EQ(destroyed, (std::vector<std::string>{"b", "a", "c"}));

    // The queue was emptied: a second touch clears nothing more.
    manager->HandleTouchAtX(0, 0);
    manager->HandleTouchEndAtX(0, 0);
    EXPECT_EQ(destroyed.size(), 3u);
}

}  // namespace
