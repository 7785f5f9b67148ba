// Test support for the configured tutorials: installs a "tutorialConfig"
// sheet and the page sheets its rows name into the hub's game data (keeping
// the sheets already there), so tests of the tutorial manager and of its
// callers can run a real tutorial.
#pragma once

#include <string>
#include <vector>

namespace zbrtest {

struct TutorialPageRow {
    std::string layout;  // empty: passed over without a widget
    std::string message;
    std::string proceedingPoint;
    int bubbleTweenTimer = 0;
};

struct TutorialRow {
    std::string sheetName;  // empty: the column is left out
    std::vector<TutorialPageRow> pages;
    long long reward = 0;
    std::string initiatedFrom;
    std::string layoutName;  // empty: the column is left out
};

// Row n of "tutorialConfig" is rows[n]; each row's pages go under its sheet
// name (or "tutorialTexts" when it has none). The hub must have its game-data manager.
void InstallTutorialSheets(const std::vector<TutorialRow>& rows);

// Three tutorials (rows 0 to 2), each of `pages` pages without a layout.
void InstallPlainTutorials(int pages);

}  // namespace zbrtest
