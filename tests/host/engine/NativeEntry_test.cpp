// The engine's entry points, scene graph and input dispatch (touches, keys,
// accelerometer readings), as the platform and the game use them.
#include "engine/NativeEntry.h"

#include "engine/Accelerometer.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EGLView.h"
#include "engine/Layer.h"
#include "engine/LogCapture.h"
#include "engine/NativeEntryControl.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The journal is what most of these tests compare: they call the entry points in engine::native,
// the recording application and layer turn each callback they record into a line of text, and the
// test checks the lines and their order. It points at the running fixture's own vector, set in
// SetUp and cleared in TearDown. Code that changes a line's wording must change the expected
// strings with it.
std::vector<std::string>* g_journal = nullptr;

// Does nothing while no journal is set, so a callback that comes before SetUp has finished or
// after TearDown leaves no line.
void Note(const std::string& line) {
    if (g_journal) g_journal->push_back(line);
}

class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        Note("launched");
        return true;
    }
    void applicationDidEnterBackground() override { Note("background"); }
    void applicationWillEnterForeground() override { Note("foreground"); }
    void applicationWillResignActive() override { Note("resign"); }
    void applicationDidBecomeActive() override { Note("active"); }
};

// The new object is not kept here: the fixture gets it back through Application::getInstance() and
// deletes it there. "init" is noted before the constructor runs, so it comes ahead of "launched".
void CreateRecordingApplication() {
    Note("init");
    new RecordingApplication();
}

class RecordingLayer : public engine::Layer {
public:
    explicit RecordingLayer(std::string name) : name(std::move(name)) {}
    // The line is noted before the base class runs, so anything the base call sets off is
    // journaled after it. onExit keeps the same order.
    void onEnter() override {
        Note(name + " enter");
        engine::Layer::onEnter();
    }
    void onExit() override {
        Note(name + " exit");
        engine::Layer::onExit();
    }
    void draw() override { Note(name + " draw"); }
    void touchesBegan(engine::Array* touches, engine::Event*) override { Record("began", touches); }
    void touchesMoved(engine::Array* touches, engine::Event*) override { Record("moved", touches); }
    void touchesEnded(engine::Array* touches, engine::Event*) override { Record("ended", touches); }
    void touchesCancelled(engine::Array* touches, engine::Event*) override { Record("cancelled", touches); }
    void keyBackClicked() override { Note(name + " back"); }

    std::string name;

private:
    // Makes one line for each callback, however many touches it carries, in the array's order:
    // pointers 3 and 5 moved together give "layer moved 3@11,21 5@31,41". A test can therefore
    // tell one call with two touches from two calls.
    void Record(const char* phase, engine::Array* touches) {
        std::string line = name + " " + phase;
        for (engine::Object* object : *touches) {
            // The cast is unchecked, so the array must hold nothing but touches.
            auto* touch = static_cast<engine::Touch*>(object);
            // Casting to int drops any fraction, so only whole coordinates show up exactly in the
            // journal.
            line += " " + std::to_string(touch->getID()) + "@" +
                    std::to_string(static_cast<int>(touch->getLocationInView().x)) + "," +
                    std::to_string(static_cast<int>(touch->getLocationInView().y));
        }
        Note(line);
    }
};

class EngineEntry : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before the journal is set, so whatever an earlier test left behind cannot write
        // into this test's lines.
        engine::hosttest::resetEngine();
        g_journal = &journal;
    }
    void TearDown() override {
        // The journal still stands here, so a scene that exits during the reset writes into a live
        // vector. The application is deleted only after the engine has let go of its scene. In
        // tests that launch none, getInstance() may give null, which delete accepts.
        engine::hosttest::resetEngine();
        delete engine::Application::getInstance();
        // The init function outlives a test, so it is taken back here; the test that starts the
        // renderer without a game relies on finding none.
        engine::setApplicationInit(nullptr);
        g_journal = nullptr;
    }
    // A running scene with one layer that takes touches and keys.
    RecordingLayer* RunLayer() {
        auto* scene = new engine::Scene();
        auto* layer = new RecordingLayer("layer");
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        // The scene holds the layer from addChild on and the director holds the scene from
        // runWithScene on, so the references made by new are given up here. The returned pointer
        // is good only while that scene is kept.
        layer->release();
        engine::Director::getInstance().runWithScene(scene);
        scene->release();
        return layer;
    }
    std::vector<std::string> journal;
};

TEST_F(EngineEntry, RendererStartCreatesTheApplicationOnceAndLaunchesIt) {
    engine::setApplicationInit(&CreateRecordingApplication);
    engine::native::rendererInit(1280, 720);
    EXPECT_EQ(journal, (std::vector<std::string>{"init", "launched"}));
    EXPECT_EQ(engine::Director::getInstance().getOpenGLView(), engine::EGLView::sharedOpenGLView());
    EXPECT_FLOAT_EQ(engine::Director::getInstance().getWinSize().width, 1280);

    // Again after a lost context: the engine restores itself only.
    engine::native::rendererInit(1280, 720);
    // Still the two lines of the first start: the second neither calls the init function nor
    // launches again. Both starts are counted, but only the second counts as a restore.
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(engine::native::rendererStarts(), 2);
    EXPECT_EQ(engine::native::graphicsRestores(), 1);
}

TEST_F(EngineEntry, RendererStartWithoutAGameLogsAndLaunchesNothing) {
    engine::hosttest::LogCapture log;
    engine::native::rendererInit(1280, 720);
    EXPECT_TRUE(log.contains("[engine] no application object to launch"));
}

TEST_F(EngineEntry, PauseResumeAndFocusReachTheApplication) {
    engine::setApplicationInit(&CreateRecordingApplication);
    engine::native::rendererInit(1280, 720);
    journal.clear();
    engine::native::pause();
    engine::native::resume();
    engine::native::focusChanged(false);
    engine::native::focusChanged(true);
    // Each of the four calls leads to exactly one callback, and pausing does not also report a
    // loss of focus.
    EXPECT_EQ(journal, (std::vector<std::string>{"background", "foreground", "resign", "active"}));
}

TEST_F(EngineEntry, RunningASceneEntersItAtOnceAndFramesVisitIt) {
    RunLayer();
    // No frame has been rendered yet, so entering does not wait for one.
    EXPECT_EQ(journal, std::vector<std::string>{"layer enter"});
    engine::native::render();
    EXPECT_EQ(journal.back(), "layer draw");
    // With the animation stopped, render() draws nothing, yet taking the scene away still makes it
    // exit at once, without a frame.
    engine::Director::getInstance().stopAnimation();
    journal.clear();
    engine::native::render();
    EXPECT_TRUE(journal.empty());
    engine::Director::getInstance().runWithScene(nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"layer exit"});
}

TEST_F(EngineEntry, TouchesArriveByPointerWithTheirPlaces) {
    RunLayer();
    journal.clear();
    engine::native::touchesBegin(3, 10, 20);
    engine::native::touchesBegin(3, 99, 99);  // already down: ignored
    engine::native::touchesBegin(5, 30, 40);
    engine::native::touchesMove({3, 5, 9}, {11, 31, 0}, {21, 41, 0});  // 9 is not down
    engine::native::touchesEnd(3, 12, 22);
    engine::native::touchesCancel({5}, {32}, {42});
    engine::native::touchesEnd(5, 0, 0);  // already gone
    // Seven calls give five lines. The second press of pointer 3 does not change its place, the
    // move leaves out pointer 9 and still delivers the other two in one call, and ending pointer 5
    // after its cancel is silent.
    EXPECT_EQ(journal, (std::vector<std::string>{"layer began 3@10,20", "layer began 5@30,40",
                                                 "layer moved 3@11,21 5@31,41", "layer ended 3@12,22",
                                                 "layer cancelled 5@32,42"}));
}

TEST_F(EngineEntry, DispatchOffDropsTouchesAndDisabledLayersHearNothing) {
    RecordingLayer* layer = RunLayer();
    journal.clear();
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher();
    dispatcher->setDispatchEvents(false);
    engine::native::touchesBegin(1, 1, 1);
    EXPECT_TRUE(journal.empty());
    dispatcher->setDispatchEvents(true);
    // The press was dropped for the layer, but the pointer was still noted as down. That is why
    // its end arrives once dispatch is on again, though the layer never heard it begin.
    engine::native::touchesEnd(1, 1, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"layer ended 1@1,1"});

    layer->setTouchEnabled(false);
    engine::native::touchesBegin(2, 1, 1);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(EngineEntry, BackAndMenuKeysAreHandledOthersAreNot) {
    RunLayer();
    journal.clear();
    EXPECT_TRUE(engine::native::keyDown(engine::native::kKeyCodeBack));
    EXPECT_TRUE(engine::native::keyDown(engine::native::kKeyCodeMenu));
    EXPECT_FALSE(engine::native::keyDown(29));
    // The menu key is reported as handled too, but this layer records only the back key, so one
    // line is left.
    EXPECT_EQ(journal, std::vector<std::string>{"layer back"});
}

class RecordingAccelerometerDelegate : public engine::AccelerometerDelegate {
public:
    // Copies the reading, so the tests can look at it after the call has returned.
    void didAccelerate(engine::Acceleration* a) override { readings.push_back(*a); }
    std::vector<engine::Acceleration> readings;
};

TEST_F(EngineEntry, AccelerometerReadingsReachTheDelegateUntilItIsTakenOff) {
    engine::Accelerometer* accelerometer = engine::Director::getInstance().getAccelerometer();
    engine::native::accelerometerChanged(1, 2, 3, 4);  // no delegate: dropped
    RecordingAccelerometerDelegate delegate;
    accelerometer->setDelegate(&delegate);
    // These values have exact binary forms, so going from float to double changes nothing in the
    // comparisons below.
    engine::native::accelerometerChanged(0.25f, -0.5f, -1, 12.5);
    ASSERT_EQ(delegate.readings.size(), 1u);
    EXPECT_DOUBLE_EQ(delegate.readings[0].x, 0.25);
    EXPECT_DOUBLE_EQ(delegate.readings[0].y, -0.5);
    EXPECT_DOUBLE_EQ(delegate.readings[0].z, -1);
    EXPECT_DOUBLE_EQ(delegate.readings[0].timestamp, 12.5);

    accelerometer->setDelegate(nullptr);
    engine::native::accelerometerChanged(1, 1, 1, 13);
    // An engine reset forgets the delegate too.
    accelerometer->setDelegate(&delegate);
    engine::hosttest::resetEngine();
    engine::native::accelerometerChanged(1, 1, 1, 14);
    // Still the one reading: those stamped 13 and 14 were both dropped. The delegate lives on this
    // function's stack, so the engine must have forgotten it before the test returns.
    EXPECT_EQ(delegate.readings.size(), 1u);
}

}  // namespace
