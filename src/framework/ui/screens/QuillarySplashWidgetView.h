// A partner casino's splash: its image fades in over 30 frames, stays 60 and
// fades out over 30, then the view hands over to the next splash. The image
// belongs to the view's display list.
#pragma once

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/screens/KSSplashScreenWidgetView.h"

namespace zobrin {

class QuillarySplashWidgetView : public KSSplashScreenWidgetView {
public:
    static constexpr const char* kWidgetId = "QMCSplashScreen";

    QuillarySplashWidgetView() : KSSplashScreenWidgetView(kWidgetId) {}

    // Entries whose type contains "Splash" become the splash image.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    // The layout named after the widget id, then the fade-in.
    void OnViewLoad() override;
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    void UpdateView() {}

    void FadeUpdateValue(engine::Object* value);
    // The first call holds for 60 frames and calls again; the second fades out.
    void FadeInSplash();

    bool IsHeld() const { return m_held; }
    ZBRBasicObject* GetSplashImage() const { return m_splashImage; }

private:
    bool m_held = false;
    ZBRBasicObject* m_splashImage = nullptr;
};

}  // namespace zobrin
