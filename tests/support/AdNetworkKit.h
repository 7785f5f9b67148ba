// Test support for the ads: the scripted ad network of the Java side
// (java/AdNetworkControl.h) installed with the library's ad entry points, a
// fixture that starts each test with it, the analytics facade afresh and a
// casino interface that counts music pauses, and readers of the
// "video_bonus" records.
#pragma once

#include "casino/WLCasinoInterface.h"
#include "java/AdNetworkControl.h"
#include "support/JavaBridgeTest.h"

#include <string>
#include <vector>

namespace zbrtest {

// Installs the ad network with every ad entry point of the library.
void InstallAdNetwork();

// The ad network installed afresh with the kind loaded (or not), as a
// finished request leaves it.
void SetAdReady(jni::hosttest::AdKind kind, bool ready);

// Counts the music pauses and resumes the ads ask for.
class MusicCountingCasino : public whitelabel::WLCasinoInterface {
public:
    void PauseBackgroundMusic() override { ++pauses; }
    void ResumeBackgroundMusic() override { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

// The "video_bonus" records as "ad kind|format|stage|analytics name|network",
// oldest first.
std::vector<std::string> VideoBonusEvents();

class AdNetworkTest : public JavaBridgeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    MusicCountingCasino casino;

private:
    kestova::KSCasinoInterface* m_previousCasino = nullptr;
};

}  // namespace zbrtest
