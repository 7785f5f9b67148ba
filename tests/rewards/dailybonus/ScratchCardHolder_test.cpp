// The strip of scratch cards on its own: the cards of its layout in order,
// each card's question and completion passed to the game once, a strip
// without a game, and the reward table, held only once it is set.
#include "rewards/dailybonus/ScratchCardHolder.h"

#include "engine/AutoreleasePool.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "rewards/dailybonus/ScratchCardHolderDelegate.h"
#include "rewards/dailybonus/ScratchCardObject.h"
#include "support/DailyBonusScratcherKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace zobrin;

// Drives a ScratchCardHolder by touch points and reads the outcome from its cards and from a
// scripted delegate. Build makes the holder and loads its view, Tap touches one card, and Frames
// updates and draws so that a started animation can reach its end. ScriptedGame answers the nth
// question with the nth entry of amounts and with 0 once the list is used up. Build has to come
// before Tap or Frames, which use holder without a null check.
class ScriptedGame : public ScratchCardHolderDelegate {
public:
    int64_t OnScratchInitiate() override {
        const int64_t amount = asked < amounts.size() ? amounts[asked] : 0;
        ++asked;
        return amount;
    }
    void OnScratchComplete() override { ++completed; }
    std::vector<int64_t> amounts;
    size_t asked = 0;
    int completed = 0;
};

class ScratchCardHolderTest : public zbrtest::DailyBonusWheelScene {
protected:
    void TearDown() override {
        // The holder goes before the base scene does. A test that destroys it itself also sets the
        // pointer to null, which keeps this from destroying it twice.
        if (holder) holder->Destroy();
        holder = nullptr;
        DailyBonusWheelScene::TearDown();
    }
    void Build(ScratchCardHolderDelegate* delegate, engine::Dictionary* rewards = nullptr) {
        holder = new ScratchCardHolder("ScratchCardHolder", rewards, delegate);
        holder->LoadFontConfig(zbrtest::kScratcherFonts, "");
        holder->OnViewLoad();
    }
    void Tap(size_t card) {
        ScratchCardObject* object = holder->GetCards()[card];
        // Origin plus the centre of the scratch animation, cut to whole pixels, lands inside the
        // card. The index is not range-checked, so it must be below the size of GetCards().
        const int x = static_cast<int>(object->GetOrigin().x + object->GetScratchAnim()->GetCenterX());
        const int y = static_cast<int>(object->GetOrigin().y + object->GetScratchAnim()->GetCenterY());
        holder->HandleTouchAtX(x, y);
        holder->HandleTouchEndAtX(x, y);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            holder->UpdateWidgets();
            holder->Draw();
        }
    }
    ScratchCardHolder* holder = nullptr;
};

TEST_F(ScratchCardHolderTest, PassesEachCardsScratchToTheGameOnce) {
    ScriptedGame game;
    game.amounts = {1234567, 0};
    Build(&game);
    ASSERT_EQ(holder->GetCards().size(), 5u);
    Tap(2);
    Tap(2);
    Tap(4);
    // Three taps give two questions: the repeated tap on card 2 asks nothing, so card 4 gets the
    // second amount, 0, and stays blank.
    EXPECT_EQ(game.asked, 2u);
    EXPECT_EQ(holder->GetCards()[2]->GetRewardLabel()->GetText(), "1,234,567");
    EXPECT_EQ(holder->GetCards()[4]->GetRewardLabel()->GetText(), "");
    EXPECT_FALSE(holder->GetCards()[0]->getScratched());
    Frames(60);
    EXPECT_EQ(game.completed, 1) << "only the card that won plays and completes";

    holder->ResetCard();
    for (ScratchCardObject* card : holder->GetCards()) {
        EXPECT_FALSE(card->getScratched()) << card->GetWidgetId();
        EXPECT_EQ(card->GetRewardLabel()->GetText(), "") << card->GetWidgetId();
        EXPECT_EQ(card->GetScratchAnim()->GetFrame(), 0) << card->GetWidgetId();
    }
    Tap(2);
    // This third question lies past the two scripted amounts and is answered with 0.
    EXPECT_EQ(game.asked, 3u) << "a reset card scratches again";
}

TEST_F(ScratchCardHolderTest, WithoutAGameACardOpensBlank) {
    Build(nullptr);
    Tap(0);
    EXPECT_TRUE(holder->GetCards()[0]->getScratched());
    EXPECT_EQ(holder->GetCards()[0]->GetRewardLabel()->GetText(), "");
    EXPECT_FALSE(holder->GetCards()[0]->GetScratchAnim()->IsAnimated());
    EXPECT_EQ(zbrtest::EffectsPlayed(zbrtest::kScratchSound), 0u);
}

TEST_F(ScratchCardHolderTest, HoldsTheRewardTableOnlyOnceItIsSet) {
    engine::Dictionary* first = engine::Dictionary::create();
    engine::Dictionary* second = engine::Dictionary::create();
    first->retain();
    second->retain();
    // Draining drops the pool's references, so each count starts at exactly 1, the test's own, and
    // any change below is the holder's.
    engine::AutoreleasePool::shared().drain();
    Build(nullptr, first);
    EXPECT_EQ(holder->getScratcherRewardDict(), first);
    EXPECT_EQ(first->retainCount(), 1u) << "the constructor does not retain it";
    holder->setScratcherRewardDict(second);
    EXPECT_EQ(first->retainCount(), 1u) << "nor does the setter release what it never held";
    EXPECT_EQ(second->retainCount(), 2u);
    holder->setScratcherRewardDict(first);
    EXPECT_EQ(first->retainCount(), 2u);
    EXPECT_EQ(second->retainCount(), 1u);
    holder->Destroy();
    holder = nullptr;
    // Destroying the holder gives back the reference its setter took: 2 falls to 1.
    EXPECT_EQ(first->retainCount(), 1u);
    first->release();
    second->release();
}

}  // namespace
