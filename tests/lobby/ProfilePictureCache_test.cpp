// The profile picture's cache file: named after the user id only when the id
// is made of letters, digits, "_" and "-"; any other id names no file.
#include "lobby/ProfilePictureCache.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::ProfilePictureCache;

TEST(ProfilePictureCache, OnlyPlainIdsNameACacheFile) {
    zbrtest::TempAppFolders folders;
    folders.Reset();
    struct Case {
        const char* id;
        bool named;
    } cases[] = {
        {"1234567890", true}, {"Lorvane_KS_42", true},
        {"fb-99_x", true},    {"", false},
        {"../../etc", false}, {"a/b", false},
        {"a\\b", false},      {"id with space", false},
        {"id.jpeg", false},   {"\xc3\xa9t\xc3\xa9", false},
    };
    for (const Case& c : cases) {
        const std::string path = ProfilePictureCache::PathForUser(c.id);
        EXPECT_EQ(ProfilePictureCache::IsCacheableUserId(c.id), c.named) << c.id;
        if (c.named)
            EXPECT_EQ(path, zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(std::string("Assets/") +
                                                                                c.id + "-hd.jpeg"))
                << c.id;
        else
            EXPECT_EQ(path, "") << c.id;
    }
}

}  // namespace
