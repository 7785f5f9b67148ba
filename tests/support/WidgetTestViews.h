// Test support for the widget tests: a view, a model and a custom layout
// object that record what the framework asks of them, and a touchable that
// records the local points it is given. Widget layouts and font
// configurations are under "widgets/" in the UI fixtures' app package.
#pragma once

#include "engine/MatrixStack.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/display/ZBRTouchable.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <functional>
#include <string>
#include <vector>

namespace zbrtest {

constexpr const char* kWidgetLayoutA = "widgets/WidgetA_layout_widget";
constexpr const char* kWidgetLayoutB = "widgets/WidgetB_layout_widget";
constexpr const char* kWidgetFontConfig = "widgets/WidgetFontConfig.json";
constexpr const char* kWidgetSoundConfig = "widgets/WidgetSoundConfig.json";

using EventLog = std::vector<std::string>;

// A layout object of type "Marker": counts its draws and keeps the
// model-view matrix of the last one. Its destruction is logged.
class Marker final : public zobrin::ZBRDrawable {
public:
    explicit Marker(EventLog* log) : m_log(log) {}
    void Draw() override;
    void Destroy() override;
    void SetColor(float r, float g, float b, float a) override { colour = engine::Color4F{r, g, b, a}; }
    void SetAlpha(float a) override { colour.a = a; }
    // Where the last draw put the local point.
    engine::Point Transformed(float x, float y) const;

    int draws = 0;
    engine::Mat4 matrix = engine::Mat4::identity();
    engine::Color4F colour{1, 1, 1, 1};

private:
    EventLog* m_log;
};

class TestModel : public zobrin::KSWidgetModel {
public:
    explicit TestModel(EventLog* log, const std::string& name = "model") : m_log(log), m_name(name) {}
    ~TestModel() override;
    void OnModelLoad() override;
    void OnModelUnload() override;

private:
    EventLog* m_log;
    std::string m_name;
};

// Builds a Marker for "Marker" entries and a KSBMFontLabel from the font
// configuration for "Label" entries, adding both to its display list; logs
// every hook as "<id> <hook>".
class TestView : public zobrin::KSWidgetView {
public:
    TestView(const std::string& id, EventLog* log) : KSWidgetView(id), m_log(log) {}
    ~TestView() override;

    void OnInitcompleted() override { Log("init"); }
    void OnViewLoad() override { Log("load"); }
    void OnViewUnload() override { Log("unload"); }
    void OnViewUpdate() override;
    void TouchedOnInvalidTouchArea() override { Log("invalid"); }
    void ScaleTweenCompleted() override { Log("scaled"); }
    void OnReloadView() override { Log("reloaded"); }
    void OnTweenUpdate(double dx, double dy) override { tweenSteps.push_back({dx, dy}); }
    void OnPostDraw() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // Run by OnViewUpdate once, then cleared.
    std::function<void()> onUpdate;
    std::vector<std::string> created;
    std::vector<std::pair<double, double>> tweenSteps;
    int postDraws = 0;
    engine::Mat4 postDrawMatrix = engine::Mat4::identity();

    // Expose the protected fields the tests check.
    using KSWidgetView::touchInValidArea;

private:
    void Log(const std::string& what) { m_log->push_back(GetWidgetId() + " " + what); }
    EventLog* m_log;
};

// A touchable that takes every touch and records the points.
class RecordingTouchable : public zobrin::ZBRTouchable {
public:
    void EnableTouch() override { enabled = true; }
    void DisableTouch() override { enabled = false; }
    bool HandleTouchAtX(int x, int y) override { return Take("down", x, y); }
    bool HandleTouchMoveAtX(int x, int y) override { return Take("move", x, y); }
    bool HandleTouchEndAtX(int x, int y) override { return Take("up", x, y); }

    struct Touch {
        std::string kind;
        int x, y;
    };
    std::vector<Touch> touches;
    bool enabled = true;

private:
    bool Take(const char* kind, int x, int y) {
        touches.push_back({kind, x, y});
        return true;
    }
};

}  // namespace zbrtest
