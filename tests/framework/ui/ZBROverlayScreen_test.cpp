// The overlay layer: named objects loaded once, updated in name order, drawn
// in the order they were added; duplicate names ignored; removal at once or
// deferred until the remove pool is cleared, as the stack does every frame.
#include "framework/ui/ZBROverlayScreen.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/display/ZBRTouchable.h"
#include "framework/ui/ZBRScreenManager.h"

#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::ZBROverlayScreen;
using Lines = std::vector<std::string>;

// Writes each hook to the shared log as its name, a colon and the event, so one list shows the
// order across several objects. Destroy deletes the object, so a probe the overlay accepts must
// come from new; the probes declared as locals below are ones it has to refuse.
class Probe final : public zobrin::ZBRUpdatable, public zobrin::ZBRTouchable {
public:
    Probe(std::string name, Lines* log) : m_log(log) { setName(std::move(name)); }
    void Load() override { Note("Load"); }
    // The entry carries the visibility at that moment, which shows whether the object was hidden
    // before its last update.
    void Update() override { Note(m_visible ? "Update" : "Update(hidden)"); }
    void UnLoad() override { Note("UnLoad"); }
    void Draw() override { Note("Draw"); }
    void Destroy() override {
        Note("Destroy");
        // Comes after the note, which still reads the name and the log pointer from this object.
        delete this;
    }
    void SetVisible(bool visible) override { m_visible = visible; }
    void EnableTouch() override {}
    void DisableTouch() override {}
    bool HandleTouchAtX(int, int) override {
        Note("Touch");
        return true;
    }
    bool HandleTouchMoveAtX(int, int) override { return false; }
    bool HandleTouchEndAtX(int, int) override { return false; }

private:
    void Note(const std::string& what) { m_log->push_back(getName() + ":" + what); }
    Lines* m_log;
    bool m_visible = true;
};

class ZBROverlayScreenTest : public zbrtest::ScreenTestScene {
protected:
    void TearDown() override {
        // Removes at once whatever a test left behind, while the log the probes write to still
        // exists. Names that are not present are ignored, so one list serves all the tests.
        for (const char* name : {"a", "b", "c", "spinner"}) overlay->RemoveZBRUpdatable(name, true);
        ScreenTestScene::TearDown();
    }
    // Set while the fixture is constructed, before SetUp runs, so the screen manager must already
    // exist by then.
    ZBROverlayScreen* overlay = zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
};

// The names are added as c, a, b so that the two orders differ: loading and drawing give c, a, b
// while updating gives a, b, c.
TEST_F(ZBROverlayScreenTest, UpdatesInNameOrderAndDrawsInAddingOrder) {
    overlay->AddZBRUpdatable(new Probe("c", &log), "c", false);
    overlay->AddZBRUpdatable(new Probe("a", &log), "a", false);
    overlay->AddZBRUpdatable(new Probe("b", &log), "b", false);
    EXPECT_EQ(log, (Lines{"c:Load", "a:Load", "b:Load"}));
    log.clear();
    overlay->Update(0);
    EXPECT_EQ(log, (Lines{"a:Update", "b:Update", "c:Update"}));
    log.clear();
    overlay->Draw();
    EXPECT_EQ(log, (Lines{"c:Draw", "a:Draw", "b:Draw"}));
}

TEST_F(ZBROverlayScreenTest, ADuplicateNameIsNeitherLoadedNorTaken) {
    overlay->AddZBRUpdatable(new Probe("a", &log), "a", false);
    Probe second("second", &log);
    // The duplicate asks for touches while the first object did not. The empty interaction list
    // below shows that a refused object is not registered even for touches.
    overlay->AddZBRUpdatable(&second, "a", true);
    EXPECT_EQ(log, (Lines{"a:Load"}));
    EXPECT_EQ(overlay->GetUpdatableCount(), 1u);
    EXPECT_NE(overlay->GetZBRUpdatable("a"), &second);
    EXPECT_TRUE(overlay->GetInteractionList().empty());
}

TEST_F(ZBROverlayScreenTest, DeferredRemovalHidesAndUpdatesOnceMoreBeforeTheStackDestroysIt) {
    overlay->AddZBRUpdatable(new Probe("a", &log), "a", true);
    overlay->RemoveZBRUpdatable("a", false);
    EXPECT_TRUE(overlay->IsInRemovePool("a"));
    // Re-adding before the pool is cleared is ignored.
    Probe again("again", &log);
    // This probe is a local, so a pooled name has to count as taken: accepting the probe would end
    // in a delete of an object that new did not make.
    overlay->AddZBRUpdatable(&again, "a", false);
    log.clear();

    // One stack update covers both steps: the overlay updates the hidden object a last time, then
    // the pool is cleared and the object destroyed.
    zobrin::EngineUtils::GetInstance()->screenManager->Update(0);
    EXPECT_EQ(log, (Lines{"a:Update(hidden)", "a:Destroy"})) << "UnLoad is not called";
    EXPECT_EQ(overlay->GetZBRUpdatable("a"), nullptr);
    EXPECT_TRUE(overlay->GetInteractionList().empty()) << "a destroyed object takes no more touches";

    // Now the name is free.
    log.clear();
    // The overlay files the object under the name passed here, not under the probe's own. The log
    // therefore says b although the entry is a.
    overlay->AddZBRUpdatable(new Probe("b", &log), "a", false);
    EXPECT_EQ(log, (Lines{"b:Load"}));
}

TEST_F(ZBROverlayScreenTest, RemovalAtOnceAndUnknownNames) {
    overlay->AddZBRUpdatable(new Probe("a", &log), "a", true);
    overlay->RemoveZBRUpdatable("nobody", true);
    overlay->RemoveZBRUpdatable("nobody", false);
    log.clear();
    overlay->RemoveZBRUpdatable("a", true);
    EXPECT_EQ(log, (Lines{"a:Destroy"}));
    EXPECT_EQ(overlay->GetUpdatableCount(), 0u);
    EXPECT_TRUE(overlay->GetInteractionList().empty());

    // Pooled, then destroyed at once: destroyed once only.
    overlay->AddZBRUpdatable(new Probe("b", &log), "b", false);
    overlay->RemoveZBRUpdatable("b", false);
    // Removal at once has to take the object out of the pool too, or the clearing below would
    // reach a deleted object.
    overlay->RemoveZBRUpdatable("b", true);
    log.clear();
    overlay->ClearRemovePool();
    EXPECT_TRUE(log.empty());
}

// An object that removes itself (deferred) from its own Update, as the
// deferred form is meant to be used.
class SelfRemover final : public zobrin::ZBRUpdatable {
public:
    SelfRemover(ZBROverlayScreen* overlay, Lines* log) : m_overlay(overlay), m_log(log) {}
    void Load() override {}
    void Update() override {
        m_log->push_back("self:Update");
        // The name must be the one the test adds this object under. The deferred form matters
        // because the next statement still uses members of this object, which removal at once
        // would have deleted.
        m_overlay->RemoveZBRUpdatable("a", false);
        // Adding a new object while the map is walked is safe too.
        m_overlay->AddZBRUpdatable(new Probe("c", m_log), "c", false);
    }
    void UnLoad() override {}
    void Draw() override {}
    void Destroy() override {
        m_log->push_back("self:Destroy");
        delete this;
    }

private:
    ZBROverlayScreen* m_overlay;
    Lines* m_log;
};

TEST_F(ZBROverlayScreenTest, AnObjectCanRemoveItselfFromItsOwnUpdate) {
    overlay->AddZBRUpdatable(new SelfRemover(overlay, &log), "a", false);
    overlay->AddZBRUpdatable(new Probe("b", &log), "b", false);
    overlay->Update(0);
    // The overlay is updated directly here, not through the stack, so the pool has to be cleared
    // by hand.
    overlay->ClearRemovePool();
    // The object c is loaded in the middle of the walk but gets no update in that same pass, and b
    // still gets its turn after the self-removal.
    EXPECT_EQ(log, (Lines{"b:Load", "self:Update", "c:Load", "b:Update", "self:Destroy"}));
}

}  // namespace
