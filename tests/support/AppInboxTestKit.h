// Test support for the app inbox: the hub with the popup queue run frame by
// frame, an app package with the inbox layout (written from entries, every
// entry of the real layout by default) and the fallback label fonts, the
// marketing service set up, and the Java stand-in's inbox filled with
// messages whose images lie in the documents folder.
#pragma once

#include "support/SysPopupFixtures.h"
#include "support/appinbox/AppInboxPopup.h"

#include <string>
#include <vector>

namespace zbrtest {

class AppInboxTest : public SysPopupTest {
protected:
    // The image pages sit in the holder, at (140, 130) and 200 × 100 each.
    static constexpr int kPageX = 140;
    static constexpr int kPageY = 130;
    static constexpr int kPageWidth = 200;
    static constexpr int kPageHeight = 100;

    void SetUp() override;
    void TearDown() override;

    static std::vector<LayoutEntry> InboxEntries();
    // Rebuilds the app package with these layout entries, and with a font
    // configuration styling both labels when asked.
    void PackageInbox(const std::vector<LayoutEntry>& entries, bool fontConfig);
    // `count` messages "m0", "m1", … titled "Title i" and "Subtitle i", each
    // with an image in the documents folder.
    static void Messages(int count);
    // The popup queued and loaded (still tweening in); the test keeps one reference.
    kestova::AppInboxPopup* Open();
    // Every screen off the stack and the test's popup given up.
    void Dismiss();
    kestova::AppInboxWidgetView* View() const { return popup ? popup->GetView() : nullptr; }
    std::string Title() const;
    std::string Subtitle() const;
    // A tap (down and up) at a point of the popup's screen.
    void TapAt(int x, int y);

    kestova::AppInboxPopup* popup = nullptr;
};

}  // namespace zbrtest
