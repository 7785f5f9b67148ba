// The casino lobby base: the HUD drawn after the lobby's own part, updated
// with the screen's time and given every touch after the screen's touch list.
#include "casino/KSCasinoLobby.h"

#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "support/CasinoTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One list shared by the HUD and the lobby, so that their relative order can be compared. It
// outlives a single test, hence the clear in SetUp.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Stands in for the HUD and answers true to touches, so that the lobby's false in the first test
// proves the HUD's answer is not passed on.
class JournalHud : public kestova::KSCasinoHUD {
public:
    void Draw() override { Journal().push_back("hud draw"); }
    void Update(int64_t elapsed) override { Journal().push_back("hud update " + std::to_string(elapsed)); }
    bool HandleTouchAtX(int x, int y) override { return Note("start", x, y); }
    bool HandleTouchMoveAtX(int x, int y) override { return Note("move", x, y); }
    bool HandleTouchEndAtX(int x, int y) override { return Note("end", x, y); }

private:
    static bool Note(const char* kind, int x, int y) {
        Journal().push_back(std::string("hud ") + kind + " " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
};

class Lobby : public kestova::KSCasinoLobby {
protected:
    void DrawLobby() override { Journal().push_back("lobby draw"); }
};

class KSCasinoLobbyTest : public zbrtest::CasinoTest {
protected:
    // The HUD installed before is retained, because replacing it may drop the manager's reference.
    // The new HUD's creating reference is released once the manager has it, which leaves the
    // manager as its holder.
    void SetUp() override {
        CasinoTest::SetUp();
        Journal().clear();
        previous = kestova::KSCasinoManager::GetInstance()->getHUD();
        if (previous) previous->retain();
        auto* journalHud = new JournalHud();
        kestova::KSCasinoManager::GetInstance()->setHUD(journalHud);
        journalHud->release();
    }
    // The earlier HUD goes back before the fixture's reference is released, so it is held
    // throughout, and before the base fixture cleans up.
    void TearDown() override {
        kestova::KSCasinoManager::GetInstance()->setHUD(previous);
        if (previous) previous->release();
        CasinoTest::TearDown();
    }
    kestova::KSCasinoHUD* previous = nullptr;
};

TEST_F(KSCasinoLobbyTest, TheHudFollowsTheLobbyInDrawUpdateAndEveryTouch) {
    auto* lobby = new Lobby();
    lobby->Draw();
    lobby->Update(16);
    // No touchable of the lobby's own takes them: the answer is the lobby's, not the HUD's.
    EXPECT_FALSE(lobby->HandleTouchAtX(10, 20));
    EXPECT_FALSE(lobby->HandleTouchMoveAtX(11, 21));
    EXPECT_FALSE(lobby->HandleTouchEndAtX(12, 22));
    // Six entries for five calls: only Draw reaches both parts, the lobby's first. The differing
    // coordinates show that a touch arrives unchanged and under its own kind.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"lobby draw", "hud draw", "hud update 16",
                                                   "hud start 10,20", "hud move 11,21", "hud end 12,22"}));
    lobby->release();
}

TEST_F(KSCasinoLobbyTest, WithoutAHudTheLobbyStillDrawsItsPart) {
    kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
    auto* lobby = new Lobby();
    lobby->Draw();
    lobby->Update(16);
    // Together with Draw and Update this covers the calls that would otherwise reach the HUD; none
    // may touch a null one.
    lobby->HandleTouchAtX(1, 1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"lobby draw"}));
    lobby->release();
}

}  // namespace
