// The leaderboard animations: which popups exist, the rank-up flag set when
// one is built, the back key ignored, and the weekly winner's badge by rank
// with the guest's mask kept in place of a picture.
#include "leaderboards/LBAnimations.h"

#include "framework/display/Tweener.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "support/SysPopupFixtures.h"

#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"

#include <gtest/gtest.h>

namespace {

using kestova::LBAnimations;

const char* kWinnerFonts = R"({"labels": {"RewardAmount": "lb", "RewardName": "lb"},
 "fonts": [{"id": "lb", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]})";

class LBAnimationsTest : public zbrtest::SysPopupTest {
protected:
    void SetUp() override {
        SysPopupTest::SetUp();
        LBAnimations::GetInstance()->Reset();
        zbrtest::Assets extra =
            zbrtest::ScreenLayout(LBAnimations::layout_weeklyWinner, {{"Badge", "Animation", 200, 200},
                                                                      {"NameBase", "Animation", 200, 120},
                                                                      {"RankMask", "bo", 200, 200},
                                                                      {"RewardAmount", "Label", 200, 60},
                                                                      {"RewardName", "Label", 200, 100},
                                                                      {"Sparkle", "Animation", 10, 10}});
        extra.push_back({"LBWeeklyWinnerFontConfig.json", kWinnerFonts});
        zbrtest::PackageSysPopupFixtures(folders, {"Badge", "NameBase", "RankMask", "Sparkle"}, extra);
    }
    void TearDown() override {
        manager->RemoveAllScreens();
        Steps(3);
        engine::safeRelease(popup);
        LBAnimations::GetInstance()->Reset();
        SysPopupTest::TearDown();
    }
    void Show(LBAnimations::LBAnimation* animation) {
        popup = animation;
        popup->retain();
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        Steps(3);
    }
    template <class T>
    T* Child(const std::string& name) {
        for (zobrin::ZBRDrawable* child : popup->getChildren())
            if (child->getName() == name) return dynamic_cast<T*>(child);
        return nullptr;
    }
    LBAnimations::LBAnimation* popup = nullptr;
};

TEST_F(LBAnimationsTest, OnlyTheTwoKindsExistAndTheRankUpMarksItsStart) {
    LBAnimations* animations = LBAnimations::GetInstance();
    EXPECT_EQ(animations->PlayAnimation(2), nullptr);
    EXPECT_EQ(animations->PlayAnimation(-1), nullptr);
    kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager();
    boards->setRankUpTriggered(false);
    LBAnimations::LBAnimation* rankUp = animations->PlayAnimation(LBAnimations::kRankUp);
    ASSERT_NE(rankUp, nullptr);
    EXPECT_TRUE(boards->getRankUpTriggered());
    EXPECT_EQ(rankUp->GetLayoutNames(),
              (std::vector<std::string>{"LeaderboardFireworksAnim", "LeaderboardRankUpScreen"}));
    rankUp->release();
    LBAnimations::LBAnimation* winner = animations->PlayAnimation(LBAnimations::kWeeklyWinner);
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(winner->GetLayoutNames(),
              (std::vector<std::string>{"LeaderboardFireworks", "LeaderboardRewardScreen",
                                        "LeaderboardBadgeAnim"}));
    winner->release();
    EXPECT_EQ(animations->GetPlayCount(), 2);
}

TEST_F(LBAnimationsTest, TheWinnersBadgeFollowsTheRankAndTheBackKeyIsIgnored) {
    const struct {
        int rank;
        int frame;
    } cases[] = {{1, 0}, {3, 2}, {4, 0}};
    for (const auto& c : cases) {
        manager->RemoveAllScreens();
        Steps(2);
        engine::safeRelease(popup);
        LBAnimations* animations = LBAnimations::GetInstance();
        animations->SetRank(c.rank);
        animations->SetRewardAmount(5000);
        Show(animations->PlayAnimation(LBAnimations::kWeeklyWinner));
        auto* badge = Child<zobrin::ZBRBasicObject>("Badge");
        ASSERT_NE(badge, nullptr) << c.rank;
        EXPECT_FALSE(badge->IsAnimated());
        EXPECT_EQ(badge->GetFrame(), c.frame) << c.rank;
        EXPECT_EQ(popup->GetEmitters().size(), 1u) << "the glitter";
        ASSERT_EQ(popup->GetCounters().size(), 1u);
        EXPECT_EQ(popup->GetRewardAmount(), 5000);
        Back();
        Steps(3);
        EXPECT_TRUE(IsOpen(popup)) << "the back key does not close it";
    }
}

TEST_F(LBAnimationsTest, AGuestKeepsTheMaskInPlaceOfAPicture) {
    kestova::KSGame::GetUserDataManager()->setFacebookID("KS_abc");
    LBAnimations::GetInstance()->SetRank(1);
    Show(LBAnimations::GetInstance()->PlayAnimation(LBAnimations::kWeeklyWinner));
    EXPECT_NE(Child<zobrin::ZBRBasicObject>("RankMask"), nullptr);
    kestova::KSGame::GetUserDataManager()->setFacebookID("");
}

}  // namespace
