// The splash sequence: queued names shown one after another as the factory
// builds them, the delegate told once when the queue is exhausted (at once
// for an empty queue), the partner splash's 30-60-30 frame fade handing over,
// and the studio splash's sound settings and its report to the sequencer.
#include "framework/ui/screens/KSSplashWidgetController.h"

#include "audio/AudioEngine.h"
#include "audio/AudioRecorder.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRRectangle.h"
#include "framework/display/layoutData.h"
#include "framework/ui/screens/AnimatedSplashScreen.h"
#include "framework/ui/screens/KSSplashScreenWidgetModel.h"
#include "framework/ui/screens/QuillarySplashWidgetView.h"
#include "framework/ui/screens/SplashScreenFactory.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSSequenceController.h"
#include "support/DisplayTestScene.h"
#include "support/NotificationCatcher.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zobrin::AnimatedSplashScreen;
using zobrin::KSSplashScreenWidgetModel;
using zobrin::KSSplashWidgetController;
using zobrin::KSWidgetsManager;
using zobrin::QuillarySplashWidgetView;
using zobrin::Tweener;

// Calls are counted rather than flagged, so a second report at the end of the queue would show as
// 2.
class CountingDelegate : public zobrin::LoadingSplashWidgetViewDelegate {
public:
    int completed = 0;
    void CompletedAllSplshes() override { ++completed; }
};

// The delegate is a member of the fixture, so it outlives the controller that holds its address:
// TearDown removes the controller before the members go.
class KSSplashWidgetControllerTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        SetHD(false);
        // Tweens live in one static list. Any left by an earlier test would be advanced by
        // UpdateTweens here too, so the list is cleared before and after each test.
        Tweener::RemoveAllTweens();
        engine::hosttest::resetAudio();
    }
    void TearDown() override {
        // The caller's display list would own the panel; the registry owns the controller.
        if (m_controller) {
            // The panel is reached through the controller, so it has to be destroyed before the
            // controller is removed. Tests that never call Start leave m_controller null and skip
            // both steps.
            m_controller->GetSplashPanel()->Destroy();
            KSWidgetsManager::RemoveController(m_controller);
        }
        Tweener::RemoveAllTweens();
        DisplayTestScene::TearDown();
    }
    // Names are queued in the order given. With start false the controller exists but the queue is
    // untouched, which lets a test inspect it or put its own view in the panel first. The model
    // pointer is kept so that the queue can be read while the sequence runs.
    KSSplashWidgetController* Start(const std::vector<std::string>& names, bool start = true) {
        auto* model = new KSSplashScreenWidgetModel();
        for (const std::string& name : names) model->splashQueue.push_back(name);
        m_model = model;
        m_controller = new KSSplashWidgetController(model, &delegate);
        if (start) m_controller->StartSplash();
        return m_controller;
    }
    // Gives null when the panel holds no widget of that id, which is how the tests see that a
    // splash has left.
    zobrin::KSWidgetView* Shown(const std::string& id) const {
        return m_controller->GetSplashPanel()->GetWidget(id);
    }

    CountingDelegate delegate;
    KSSplashScreenWidgetModel* m_model = nullptr;
    KSSplashWidgetController* m_controller = nullptr;
};

TEST_F(KSSplashWidgetControllerTest, AnEmptyQueueEndsAtOnce) {
    KSSplashWidgetController* controller = Start({}, false);
    // The controller can be found by name before StartSplash, so it is registered as part of its
    // construction.
    EXPECT_EQ(KSWidgetsManager::GetController(KSSplashWidgetController::kControllerName), controller);
    EXPECT_EQ(controller->GetDelegate(), &delegate);
    EXPECT_EQ(controller->GetSplashPanel()->GetWidgetId(), "SplashPanel");
    controller->StartSplash();
    EXPECT_EQ(delegate.completed, 1);
}

TEST_F(KSSplashWidgetControllerTest, NamesWithoutAViewAreSkipped) {
    // Names are matched exactly, including case: kestovasplash gives no view although
    // KestovaSplash does. QMCSplashScreen is the partner view's widget id, but the factory builds
    // nothing for it either. All three are dropped within StartSplash, and the delegate hears
    // once, not once for each name.
    Start({"NoSplash", "QMCSplashScreen", "kestovasplash"});
    EXPECT_EQ(delegate.completed, 1);
    EXPECT_TRUE(m_model->splashQueue.empty());
    EXPECT_EQ(zobrin::SplashScreenFactory::CreateNewSplashView("NoSplash"), nullptr);
}

TEST_F(KSSplashWidgetControllerTest, QueuedViewsShowOneAfterAnother) {
    Start({"NoSplash", "KestovaSplash", "Unknown", "KestovaSplash"});
    auto* first = dynamic_cast<AnimatedSplashScreen*>(Shown("KestovaSplash"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(delegate.completed, 0);
    // Four names less the skipped NoSplash leave three. The name being shown is still among them:
    // it stays at the front of the queue until its view reports that it is done.
    EXPECT_EQ(m_model->splashQueue.size(), 3u);
    // Completion is called by hand, so no animation has to run. It removes the finished name, then
    // skips Unknown and shows the next view, all before the call returns.
    first->SplashAnimCompleted();
    auto* second = dynamic_cast<AnimatedSplashScreen*>(Shown("KestovaSplash"));
    ASSERT_NE(second, nullptr);
    // Of the three names, the finished one and Unknown are gone, and the one left belongs to the
    // second view now on show.
    EXPECT_EQ(m_model->splashQueue.size(), 1u);
    EXPECT_EQ(delegate.completed, 0);
    second->SplashAnimCompleted();
    EXPECT_EQ(Shown("KestovaSplash"), nullptr);
    EXPECT_TRUE(m_model->splashQueue.empty());
    EXPECT_EQ(delegate.completed, 1);
}

TEST_F(KSSplashWidgetControllerTest, ThePartnerSplashFadesInHoldsAndFadesOutThenHandsOver) {
    // The controller is not started, so Partner stays queued and stands for the view added by hand
    // below. When that view completes, its name is taken off, the queue is empty and the delegate
    // is told.
    Start({"Partner"}, false);
    auto* view = new QuillarySplashWidgetView();
    EXPECT_EQ(view->GetWidgetId(), "QMCSplashScreen");
    LoadSheet("Reward_00");
    zobrin::layoutData entry;
    entry.type = "QMCSplash";
    entry.name = "Logo";
    entry.x = 240;
    entry.y = 160;
    // An entry of another type makes nothing; the QMCSplash entry that follows is the one that
    // yields the splash image.
    EXPECT_EQ(view->CreateCustomObject(engine::String::create("Reward_00/flag"),
                                       zobrin::layoutData{"bo", "x"}, false),
              nullptr);
    ASSERT_NE(view->CreateCustomObject(engine::String::create("Reward_00/flag"), entry, false), nullptr);
    zobrin::ZBRBasicObject* image = view->GetSplashImage();
    ASSERT_NE(image, nullptr);
    // Joining the panel is the only link the test makes between the view and the controller, and
    // it is enough for the fade to start and for its end to reach the controller.
    m_controller->GetSplashPanel()->AddWidget(view);

    std::vector<float> alpha;
    int frames = 0;
    // The limit of 200 frames turns a sequence that never ends into a failed check instead of an
    // endless loop.
    while (delegate.completed == 0 && frames < 200) {
        Tweener::UpdateTweens();
        ++frames;
        // The image is read only while the splash is still running, since the view leaves the
        // panel on completion and the pointer may no longer be good.
        if (delegate.completed == 0) alpha.push_back(image->GetAlpha());
    }
    EXPECT_EQ(delegate.completed, 1);
    // 30 frames in, 60 held, 30 out: two seconds at 60 frames a second.
    EXPECT_NEAR(frames, 120, 2);
    // This guards the fixed indexes below. Entry i holds the alpha after i + 1 updates, so
    // alpha[60] falls in the hold, which runs from about update 31 to 90.
    ASSERT_GE(alpha.size(), 100u);
    EXPECT_LT(alpha[0], 0.1f);
    EXPECT_FLOAT_EQ(alpha[60], 1);
    // With about 119 entries this is the value after some 115 updates, roughly 25 frames into the
    // 30 of the fade out.
    EXPECT_LT(alpha[alpha.size() - 5], 0.5f);
    EXPECT_EQ(Shown("QMCSplashScreen"), nullptr);
}

TEST_F(KSSplashWidgetControllerTest, TheStudioSplashFollowsTheSoundSettings) {
    struct Case {
        bool effects, music;
    } cases[] = {{true, true}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.effects << c.music);
        // The recorder is reset for each case, so the track read below was started by this view
        // and not by the one before it.
        engine::hosttest::resetAudio();
        // setBool takes the value first and the key second. Both settings must be stored before
        // OnViewLoad, which turns them into volumes.
        zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(c.effects, "AudioEffects");
        zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(c.music, "AudioMusic");
        auto* view = new AnimatedSplashScreen("KestovaSplash");
        view->OnViewLoad();
        EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), c.effects ? 1 : 0);
        EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), c.music ? 1 : 0);
        engine::hosttest::AudioTrack music = engine::hosttest::backgroundMusic();
        // The track is expected in every case, also with music off: the setting silences it
        // through the volume and does not stop it from being started.
        EXPECT_EQ(music.path, "IntroMusic.mp3");
        EXPECT_FALSE(music.loop);
        // This view was never put in a panel, so the test has to destroy it itself.
        view->Destroy();
    }
}

TEST_F(KSSplashWidgetControllerTest, TheStudioSplashEndsItsLoadingStep) {
    // The catcher is set up before the stage starts, so that no report can be missed.
    zbrtest::NotificationCatcher reports(kestova::KSSequenceController::kProcessCompletedNotification);
    auto* view = new AnimatedSplashScreen("KestovaSplash");
    // The test enters at the coral stage directly, so neither the glare nor the title stage adds
    // to the frame count.
    view->FadeInCoral();
    int frames = 0;
    while (reports.Count() == 0 && frames < 200) {
        Tweener::UpdateTweens();
        // Reports are queued, not delivered on posting. Without this call in each frame the count
        // would stay 0 and the loop would run to its limit.
        zbrtest::NotificationCatcher::DeliverQueued();
        ++frames;
    }
    EXPECT_TRUE(view->IsCoralStage());
    // 30 frames of fade and 60 of wait.
    EXPECT_NEAR(frames, 90, 2);
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.TextAt(0), "KSGameLoader::LoadingKestovaSplash");
    view->Destroy();
}

TEST_F(KSSplashWidgetControllerTest, TheGlareUncoversTheStudioTitle) {
    // The studio layout: a 100-wide title centred at x 240 and a glare left of it
    // that the flare tween carries 300 to the right over 10 frames.
    const std::string sheet = R"({"frames": [
      {"filename": "KestovaAnimatedSplash_00/StudiosTitle.png", "frame": {"x": 0, "y": 0, "w": 100, "h": 20},
       "rotated": false, "trimmed": false, "spriteSourceSize": {"x": 0, "y": 0, "w": 100, "h": 20},
       "sourceSize": {"w": 100, "h": 20}},
      {"filename": "KestovaAnimatedSplash_00/Glare.png", "frame": {"x": 0, "y": 30, "w": 10, "h": 10},
       "rotated": false, "trimmed": false, "spriteSourceSize": {"x": 0, "y": 0, "w": 10, "h": 10},
       "sourceSize": {"w": 10, "h": 10}}],
      "meta": {"image": "KestovaAnimatedSplash_00.png", "size": {"w": 128, "h": 64}}})";
    // The title, 100 wide around x 240, spans 190 to 290. The glare starts at 150, outside its
    // left edge, so nothing is uncovered at first.
    const std::string layout = R"({"screenName": "KestovaAnimatedSplash", "objects": [
      {"name": "StudiosTitle", "type": "bo", "x": 240, "y": 160, "w": 200, "h": 40},
      {"name": "Glare", "type": "bo", "x": 150, "y": 160, "w": 20, "h": 20}]})";
    // The glare travels from 150 to 450, past the title's right edge at 290, so the sweep can
    // uncover it whole. At about 33 a frame it is over the title for only a few frames.
    const std::string tween = R"(<?xml version="1.0" encoding="UTF-8"?>
<Motion duration="10" xmlns="fl.motion.*">
  <source><Source frameRate="60" x="0" y="0" scaleX="1" scaleY="1" rotation="0"/></source>
  <Keyframe index="0" x="0" y="0"/>
  <Keyframe index="9" x="300" y="0"/>
</Motion>)";
    // The assets must be in place before Start, which builds the view and loads it by these names.
    // The picture is 128 by 64 to agree with the size given in the sheet.
    folders.SetPackagedAssets({{"KestovaAnimatedSplash_layout_iPhone4.json", layout},
                               {"KestovaAnimatedSplash_00.json", sheet},
                               {"KestovaAnimatedSplash_00.png", zbrtest::MakePNG(128, 64)},
                               {"LensFlareTween.xml", tween}});
    zbrtest::NotificationCatcher reports(kestova::KSSequenceController::kProcessCompletedNotification);
    Start({"KestovaSplash"});
    auto* view = dynamic_cast<AnimatedSplashScreen*>(Shown("KestovaSplash"));
    ASSERT_NE(view, nullptr);
    zobrin::ZBRBasicObject* glare = view->GetGlare();
    zobrin::ZBRBasicObject* title = view->GetStudiosTitle();
    ASSERT_NE(glare, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(glare->IsVisible());
    // The sweep is already running when Start returns, with the title still hidden; no separate
    // call is needed to begin it.
    EXPECT_TRUE(glare->IsMotionTweening());
    EXPECT_FALSE(title->IsVisible());
    EXPECT_EQ(engine::hosttest::backgroundMusic().path, "IntroMusic.mp3");

    // Starting below zero lets a first width of 0 pass the check that the width does not shrink.
    float widest = -1;
    bool shownWhileSweeping = false;
    int frames = 0;
    while (reports.Count() == 0 && frames < 400) {
        // Draw comes before the reading, so the width belongs to the glare's present position; the
        // tweens move on only after the checks.
        view->Draw();
        // The title shows from its left edge to the glare, never beyond itself.
        float shown = title->GetDrawRect()->width;
        EXPECT_GE(shown, widest - 1e-3f) << frames;
        EXPECT_LE(shown, 100) << frames;
        widest = std::max(widest, shown);
        // This has to be sampled inside the loop, because the glare is at rest by the end. It
        // tells a title uncovered by the glare from one that appears after the sweep.
        if (glare->IsMotionTweening() && title->IsVisible()) shownWhileSweeping = true;
        Tweener::UpdateTweens();
        zbrtest::NotificationCatcher::DeliverQueued();
        ++frames;
    }
    EXPECT_TRUE(shownWhileSweeping);
    EXPECT_FLOAT_EQ(widest, 100);
    EXPECT_TRUE(view->IsTitleDone());
    EXPECT_TRUE(view->IsCoralStage());
    // The sweep, then 30 + 30 + 60 frames of stages.
    EXPECT_GT(frames, 120);
    EXPECT_LT(frames, 140);
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.TextAt(0), AnimatedSplashScreen::kSplashStep);
    // The studio splash does not hand over by itself.
    EXPECT_EQ(delegate.completed, 0);
}

}  // namespace
