// Test support for the display tests: the engine utilities' screen fields
// saved and restored around a test, the fixture sprite sheets of
// tests/fixtures/display/screens in the app package, and the framework's and
// engine's texture and sprite-frame caches emptied before and after.
#pragma once

#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace zbrtest {

class DisplayTestScene : public TempAppFoldersTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the HD flag (the fixture sheets have HD and standard files for Reward_00).
    static void SetHD(bool hd);
    // Loads the fixture sheet's frames and texture as a layout would.
    static void LoadSheet(const std::string& sheet);
    // The folder of the fixture screens.
    static std::string ScreensPath();

private:
    struct Saved;
    Saved* m_saved = nullptr;
};

}  // namespace zbrtest
