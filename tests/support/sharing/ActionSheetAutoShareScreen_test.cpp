// The auto-share screen: opened for a bingo win through the casino delegate,
// its loader up until the share sheet opens, closed by the share sheet's
// first result, by a link that cannot be made, or at once when its hidden box
// cannot share; the back key does nothing; queued behind another popup, its
// loader leaves the popup in front closable.
#include "support/sharing/ActionSheetAutoShareScreen.h"

#include "casino/delegate/WLGameDelegate.h"
#include "engine/Director.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "platform/KSTouchBlock.h"
#include "support/HubTestKit.h"
#include "support/PopupTestKit.h"
#include "support/ShareTestKit.h"
#include "support/sharing/ActionSheetShareWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::ActionSheetAutoShareScreen;

constexpr const char* kUtilsClass = "com/zobrin/zbrjavalib/KSGenericUtils";

class ActionSheetAutoShareScreenThreads : public zbrtest::ShareTest {
protected:
    void TearDown() override {
        if (screen) screen->release();
        ShareTest::TearDown();
    }
    // Queued as the game queues it, and kept for the checks after it went.
    void Open() {
        screen = new ActionSheetAutoShareScreen(kestova::ActionSheetConfigManager::bingo_round_over, "B_room",
                                                "BingoWinPopup", 0.8f);
        screen->retain();
        zobrin::KSPopupManager::GetInstance()->AddPopup(screen, false);
        Frame();
    }
    static size_t Loader(const char* method) {
        return jni::hosttest::recordedCallsTo(kUtilsClass, method).size();
    }
    bool IsUp() const { return zbrtest::OnScreenStack(screen); }
    size_t Enables() { return ParamsOf(kestova::ActionSheetConfigManager::kEnableLinkMethod).size(); }

    ActionSheetAutoShareScreen* screen = nullptr;
};

struct Result {
    const char* name;
    bool success;
};

class ActionSheetAutoShareScreenResults : public ActionSheetAutoShareScreenThreads,
                                          public ::testing::WithParamInterface<Result> {};

TEST_P(ActionSheetAutoShareScreenResults, ABingoWinSharesAtOnceAndTheFirstResultClosesTheScreen) {
    product->whitelabel::WLGameDelegate::HandleEvent("BingoShare");
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    ASSERT_GT(popups->GetPopupQueueSize(), 0);
    screen =
        dynamic_cast<ActionSheetAutoShareScreen*>(popups->GetQueuedPopup(popups->GetPopupQueueSize() - 1));
    ASSERT_NE(screen, nullptr);
    screen->retain();
    EXPECT_FLOAT_EQ(screen->GetAlpha(), 0.8f);
    EXPECT_EQ(screen->GetShareWidget()->GetFirstText(), "");
    EXPECT_EQ(screen->GetShareWidget()->GetSecondText(), "BingoWinPopup");
    EXPECT_EQ(Loader("ShowCustomLoader"), 1u);
    Frame();
    EXPECT_TRUE(IsUp());
    EXPECT_FALSE(screen->GetShareWidget()->GetVisibility()) << "the box works unseen";
    Deliver();
    ASSERT_EQ(SharesOpened().size(), 1u);
    EXPECT_EQ(SharesOpened()[0], (std::vector<std::string>{" https://zbr.example/g/1001", "Bingo!"}));
    EXPECT_EQ(Loader("HideCustomLoader"), 1u) << "down once the share sheet is open";
    EXPECT_TRUE(IsUp());

    screen->HandleBackButton();
    Deliver();
    EXPECT_TRUE(IsUp()) << "the back key does nothing";

    if (GetParam().success)
        AnswerShare("com.whatsapp");
    else
        CancelShare();
    Deliver();
    EXPECT_FALSE(IsUp());
    EXPECT_EQ(Enables(), GetParam().success ? 1u : 0u);
    EXPECT_EQ(Loader("ShowCustomLoader"), 1u);
    EXPECT_EQ(Loader("HideCustomLoader"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ActionSheetAutoShareScreenResults,
                         ::testing::Values(Result{"shared", true}, Result{"cancelled", false}),
                         [](const ::testing::TestParamInfo<Result>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ActionSheetAutoShareScreenThreads, ALinkThatCannotBeMadeClosesTheScreenAndItsLoader) {
    ASSERT_TRUE(server.Script(R"({"match": {"kvcall": "Gifting.createGiftingLink"},
                                  "action": {"rpc_error": {"code": -32000, "message": "down"}}})"));
    Open();
    EXPECT_TRUE(IsUp());
    Deliver();
    EXPECT_FALSE(IsUp());
    EXPECT_TRUE(SharesOpened().empty());
    EXPECT_EQ(Loader("HideCustomLoader"), 1u);
}

TEST_F(ActionSheetAutoShareScreenThreads, AScreenWhoseBoxHidItselfClosesAtOnce) {
    jni::hosttest::registerAnswer(kUtilsClass, "GetPlatform", "()Ljava/lang/String;", jni::Value("amazon"));
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const bool autoRotate = utils->getAutoRotateMode();
    const bool portrait = utils->getGameInPortraitMode();
    utils->setAutoRotateMode(false);
    utils->setGameInPortraitMode(true);
    Open();
    utils->setAutoRotateMode(autoRotate);
    utils->setGameInPortraitMode(portrait);
    Deliver();
    EXPECT_FALSE(IsUp());
    EXPECT_EQ(Loader("ShowCustomLoader"), 1u);
    EXPECT_EQ(Loader("HideCustomLoader"), 1u);
    EXPECT_TRUE(ParamsOf(kestova::ActionSheetConfigManager::kCreateLinkMethod).empty());
}

TEST_F(ActionSheetAutoShareScreenThreads, QueuedBehindAnotherPopupItsLoaderLeavesThatPopupClosable) {
    // A win shared while another popup is open: the screen waits its turn,
    // its box asks for the link meanwhile, and the player must still be able
    // to close the popup in front, whatever the share does.
    const struct {
        const char* label;
        const char* rule;  // empty: the link comes
        bool shares;
    } cases[] = {
        {"the link comes and the share sheet opens", "", true},
        {"the link cannot be made",
         R"({"match": {"kvcall": "Gifting.createGiftingLink"},
             "action": {"rpc_error": {"code": -32000, "message": "down"}}})",
         false},
    };
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        popups->ResetForTesting();
        jni::hosttest::clearRecordedCalls();
        if (*c.rule) {
            ASSERT_TRUE(server.Script(c.rule));
        }
        auto* front = new zbrtest::TestPopup("front");
        popups->AddPopup(front, false);
        if (screen) screen->release();
        Open();
        ASSERT_EQ(popups->GetQueuedPopup(0), front);
        Deliver();
        EXPECT_EQ(SharesOpened().size(), c.shares ? 1u : 0u);
        if (c.shares) CancelShare();
        Deliver();
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kCustomLoader));
        EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
        ASSERT_EQ(popups->GetQueuedPopup(0), front) << "the popup in front is still up";

        // Its turn comes with the share over: it closes and no loader stays.
        front->ClosePopUp();
        Deliver();
        EXPECT_FALSE(IsUp());
        EXPECT_EQ(popups->GetPopupQueueSize(), 0);
        EXPECT_EQ(Loader("ShowCustomLoader"), Loader("HideCustomLoader"));
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kCustomLoader));
    }
}

}  // namespace
