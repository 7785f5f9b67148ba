// Rewriting a documents path between its "Assets" and "Download" trees: only the first folder below the
// documents folder changes.
#include "net/DocumentsPath.h"

#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zobrin::DocumentsPath;

// The test feeds a table of paths to the top-folder rewrite, where an empty result means the path
// was refused, and then checks the matching cut to a relative path.
class DocumentsPathTest : public zbrtest::TempAppFoldersTest {};

TEST_F(DocumentsPathTest, OnlyTheFirstFolderBelowTheDocumentsFolderIsRewritten) {
    // The trailing slash lets the cases append folder names directly.
    const std::string docs = zbrtest::TempAppFolders::DocumentsPath() + "/";
    struct Case {
        std::string path;
        std::string expected;
    } cases[] = {
        {docs + "Assets/pics/1.png", docs + "Download/pics/1.png"},
        {docs + "Assets/CustomResource/MyAssets/Assets.zip",
         docs + "Download/CustomResource/MyAssets/Assets.zip"},
        {docs + "Assets", docs + "Download"},
        {docs + "AssetsMore/x", ""},
        {docs + "Other/Assets/x", ""},
        {docs + "Assets/../../x", ""},
        {"/elsewhere/Assets/x", ""},
        {"Assets/x", ""},
    };
    // A folder must match whole, so "AssetsMore" is refused, as is a path climbing out with "..".
    for (const Case& c : cases)
        EXPECT_EQ(DocumentsPath::ReplaceTopFolder(c.path, "Assets", "Download"), c.expected) << c.path;
    EXPECT_EQ(DocumentsPath::RelativeToDocuments(docs + "Download/a/b.zip"), "Download/a/b.zip");
    // The documents folder itself and an outside path both give an empty string.
    EXPECT_EQ(DocumentsPath::RelativeToDocuments(docs), "");
    EXPECT_EQ(DocumentsPath::RelativeToDocuments("/tmp/x"), "");
}

}  // namespace
