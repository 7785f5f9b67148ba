// File access: documents and package paths, reads and writes through the Java side, folder clean-up,
// unzipping and cached answers.
#include "framework/core/ZBRFileSaverAdapter.h"
#include "engine/AppPackageBuilder.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtilsControl.h"
#include "engine/LogCapture.h"
#include "java/JavaSideControl.h"
#include "support/TempAppFolders.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

using jni::Value;
using zbrtest::TempAppFolders;
using zobrin::ZBRFileSaverAdapter;
namespace control = jni::hosttest;
namespace fs = std::filesystem;

namespace {

const char kSaver[] = "com/zobrin/zbrjavalib/ZBRFileSaver";

size_t CallsTo(const char* method) {
    return control::recordedCallsTo(kSaver, method).size();
}

class ZBRFileSaverAdapterTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        folders.SetPackagedAssets(
            {{"Config.json", "{\"a\":1}"}, {"fonts/Main.fnt", "font"}, {"cacert.pem", "CA"}});
    }
    static std::string Docs() { return TempAppFolders::DocumentsPath() + "/"; }
};

using ZBRFileSaverAdapterThreads = ZBRFileSaverAdapterTest;

TEST_F(ZBRFileSaverAdapterTest, DocumentsPathIsAskedOnceAndPrefixesTheName) {
    EXPECT_EQ(ZBRFileSaverAdapter::GetFilePathInDocuments("standardUserDefaults.json"),
              Docs() + "standardUserDefaults.json");
    EXPECT_EQ(ZBRFileSaverAdapter::GetFilePathInDocuments(""), Docs());
    control::clearRecordedCalls();
    for (int i = 0; i < 5; ++i) ZBRFileSaverAdapter::GetFilePathInDocuments("x");
    EXPECT_EQ(CallsTo("getFilePathInDocuments"), 0u);
}

TEST_F(ZBRFileSaverAdapterTest, AnEmptyDocumentsAnswerIsAskedAgain) {
    control::removeStaticMethod(kSaver, "getFilePathInDocuments", "(Ljava/lang/String;)Ljava/lang/String;");
    // The reset between tests forgot any path an earlier test had asked for.
    ASSERT_EQ(ZBRFileSaverAdapter::GetFilePathInDocuments("x"), "x");
    control::resetJavaSide();
    EXPECT_EQ(ZBRFileSaverAdapter::GetFilePathInDocuments("x"), Docs() + "x");
    EXPECT_EQ(CallsTo("getFilePathInDocuments"), 1u);
}

TEST_F(ZBRFileSaverAdapterTest, BundlePathIsNameDotExtension) {
    EXPECT_EQ(ZBRFileSaverAdapter::GetFilePathInBundle("layouts/main", "json"), "layouts/main.json");
}

TEST_F(ZBRFileSaverAdapterTest, ExistenceOfPackagedAssetsAndAbsolutePaths) {
    TempAppFolders::WriteDocument("only_in_documents.json", "{}");
    struct Case {
        std::string path;
        bool exists;
    } cases[] = {
        {"Config.json", true},
        {"fonts/Main.fnt", true},
        {"config.json", false},
        {"CONFIG.JSON", false},
        {"fonts/main.fnt", false},
        {"fonts", false},
        {"missing.json", false},
        {"only_in_documents.json", false},
        {"", false},
        {Docs() + "only_in_documents.json", true},
        {TempAppFolders::DocumentsPath(), true},
        {Docs() + "missing.json", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ZBRFileSaverAdapter::FileExistAtPath(c.path), c.exists) << c.path;
}

TEST_F(ZBRFileSaverAdapterTest, NoPackageMeansNoPackagedAsset) {
    engine::hosttest::setAppPackagePath(TempAppFolders::ScratchPath() + "/missing.apk");
    EXPECT_FALSE(ZBRFileSaverAdapter::FileExistAtPath("Config.json"));
    std::ofstream(TempAppFolders::ScratchPath() + "/garbage.apk") << "not a zip";
    engine::hosttest::setAppPackagePath(TempAppFolders::ScratchPath() + "/garbage.apk");
    EXPECT_FALSE(ZBRFileSaverAdapter::FileExistAtPath("Config.json"));
}

TEST_F(ZBRFileSaverAdapterTest, ThousandsOfExistenceChecksLeaveNoHandleOpen) {
    int before = zbrtest::CountOpenFileDescriptors();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 5000; ++i) {
        ZBRFileSaverAdapter::FileExistAtPath(i % 2 ? "Config.json" : "missing.json");
    }
    EXPECT_EQ(zbrtest::CountOpenFileDescriptors(), before);
}

TEST_F(ZBRFileSaverAdapterTest, ContentComesFromDocumentsPackageOrNowhere) {
    EXPECT_EQ(ZBRFileSaverAdapter::GetFileFileContent("Config.json"), "{\"a\":1}");
    TempAppFolders::WriteDocument("Config.json", "{\"a\":2}");
    EXPECT_EQ(ZBRFileSaverAdapter::GetFileFileContent("Config.json"), "{\"a\":2}");
    EXPECT_EQ(ZBRFileSaverAdapter::GetFileFileContent(Docs() + "Config.json"), "{\"a\":2}");
    EXPECT_EQ(ZBRFileSaverAdapter::GetFileFileContent("missing.json"), "");
    EXPECT_EQ(ZBRFileSaverAdapter::GetFileFileContent(Docs() + "missing.json"), "");
}

TEST_F(ZBRFileSaverAdapterTest, TheTwoArgumentReadIsAnEmptyArrayTheCallerOwns) {
    engine::Array* array = ZBRFileSaverAdapter::GetFileFileContent("Config.json", "x");
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->count(), 0u);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(array->retainCount(), 1u);
    array->release();
}

TEST_F(ZBRFileSaverAdapterTest, WritesAndMovesGoThroughTheJavaSide) {
    ZBRFileSaverAdapter::SaveFileContentToDocuments("standardUserDefaults.json", "{\"k\":\"v\"}", false);
    EXPECT_EQ(TempAppFolders::ReadDocument("standardUserDefaults.json"), "{\"k\":\"v\"}");
    EXPECT_TRUE(ZBRFileSaverAdapter::FileExistAtPath(Docs() + "standardUserDefaults.json"));
    EXPECT_EQ(ZBRFileSaverAdapter::GetFileFileContent(Docs() + "standardUserDefaults.json"), "{\"k\":\"v\"}");

    ZBRFileSaverAdapter::AppendContentToFileInDocuments("log.txt", "a");
    ZBRFileSaverAdapter::AppendContentToFileInDocuments("log.txt", "b");
    EXPECT_EQ(TempAppFolders::ReadDocument("log.txt"), "ab");

    ZBRFileSaverAdapter::CreateFolderInPath(Docs() + "Assets");
    EXPECT_TRUE(fs::is_directory(Docs() + "Assets"));
    EXPECT_TRUE(ZBRFileSaverAdapter::MoveFileInDocumentFrom(Docs() + "log.txt", Docs() + "Assets/log.txt"));
    EXPECT_FALSE(ZBRFileSaverAdapter::MoveFileInDocumentFrom(Docs() + "log.txt", Docs() + "Assets/log.txt"));

    TempAppFolders::WriteDocument("Download/p/a.zip", "z");
    EXPECT_TRUE(ZBRFileSaverAdapter::SaveFileToDocumentsFromDownloads("/p/a.zip"));
    EXPECT_TRUE(TempAppFolders::DocumentExists("Assets/p/a.zip"));
    EXPECT_FALSE(ZBRFileSaverAdapter::SaveFileToDocumentsFromDownloads("/p/a.zip"));

    ZBRFileSaverAdapter::CopyFromAssets("fonts/Main.fnt");
    EXPECT_EQ(TempAppFolders::ReadDocument("fonts/Main.fnt"), "font");
    ZBRFileSaverAdapter::CopyFromAssets("cacert.pem", "certs");
    EXPECT_EQ(TempAppFolders::ReadDocument("certs/cacert.pem"), "CA");
    ZBRFileSaverAdapter::RemoveFileInDocuments("fonts/Main.fnt");
    EXPECT_FALSE(TempAppFolders::DocumentExists("fonts/Main.fnt"));

    control::clearRecordedCalls();
    ZBRFileSaverAdapter::SaveFileContentFromURL("https://h/a.png", "a.png");
    ZBRFileSaverAdapter::TestFunction();
    ZBRFileSaverAdapter::RemoveFromBackupFlag(Docs() + "Assets/log.txt");
    EXPECT_EQ(CallsTo("SaveFileContentFromURL"), 1u);
    EXPECT_EQ(CallsTo("testFunction"), 1u);
    EXPECT_EQ(control::recordedCalls().size(), 2u);
}

TEST_F(ZBRFileSaverAdapterTest, AMissingJavaSideWritesNothingAndReportsFalse) {
    control::removeAllStaticMethods();
    ZBRFileSaverAdapter::SaveFileContentToDocuments("a.json", "{}", true);
    ZBRFileSaverAdapter::CopyFromAssets("cacert.pem");
    TempAppFolders::WriteDocument("b.json", "b");
    ZBRFileSaverAdapter::RemoveFileInDocuments("b.json");
    EXPECT_FALSE(ZBRFileSaverAdapter::MoveFileInDocumentFrom("b.json", "c.json"));
    EXPECT_FALSE(TempAppFolders::DocumentExists("a.json"));
    EXPECT_FALSE(TempAppFolders::DocumentExists("cacert.pem"));
    EXPECT_TRUE(TempAppFolders::DocumentExists("b.json"));
    EXPECT_TRUE(control::recordedCalls().empty());
}

class RemoveAllFilesTest : public ZBRFileSaverAdapterTest {
protected:
    std::string folder = TempAppFolders::DocumentsPath() + "/wipe";
    void Write(const std::string& relative, const std::string& content = "x") {
        TempAppFolders::WriteDocument("wipe/" + relative, content);
    }
};

TEST_F(RemoveAllFilesTest, KeepsOnlyHiddenEntriesSoTheFolderStays) {
    Write("file.txt");
    Write("sub/one.txt");
    Write("sub/deeper/two.txt");
    Write(".hidden");
    EXPECT_NE(ZBRFileSaverAdapter::RemoveAllFiles(folder, true), 0);
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{folder + "/.hidden"});
}

TEST_F(RemoveAllFilesTest, RemovesTheFolderWhenAsked) {
    Write("file.txt");
    Write("sub/one.txt");
    EXPECT_EQ(ZBRFileSaverAdapter::RemoveAllFiles(folder, true), 0);
    EXPECT_FALSE(fs::exists(folder));

    Write("file.txt");
    EXPECT_EQ(ZBRFileSaverAdapter::RemoveAllFiles(folder + "/", false), 0);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RemoveAllFilesTest, RemovesLinksButNeverWhatTheyPointAt) {
    std::string outside = TempAppFolders::ScratchPath() + "/outside";
    fs::create_directories(outside + "/inner");
    std::ofstream(outside + "/inner/keep.txt") << "keep";
    std::ofstream(outside + "/file.txt") << "keep";
    Write("plain.txt");
    fs::create_directory_symlink(outside, folder + "/folder_link");
    fs::create_symlink(outside + "/file.txt", folder + "/file_link");
    fs::create_symlink(outside + "/gone", folder + "/dangling");
    EXPECT_EQ(ZBRFileSaverAdapter::RemoveAllFiles(folder, true), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
    EXPECT_TRUE(fs::exists(outside + "/inner/keep.txt"));
    EXPECT_TRUE(fs::exists(outside + "/file.txt"));
}

TEST_F(RemoveAllFilesTest, AFolderThatCannotBeListedRemovesNothing) {
    EXPECT_NE(ZBRFileSaverAdapter::RemoveAllFiles(folder + "/missing", true), 0);
    Write("file.txt");
    EXPECT_NE(ZBRFileSaverAdapter::RemoveAllFiles(folder + "/file.txt", true), 0);
    EXPECT_TRUE(fs::exists(folder + "/file.txt"));
}

TEST_F(RemoveAllFilesTest, PathsThatDoNotFitTheAreaAreSkipped) {
    // A name long enough that folder + "/" + name passes 1000 bytes.
    std::string deep = folder;
    std::string segment(200, 'd');
    while (deep.size() < 900) deep += "/" + segment;
    fs::create_directories(deep);
    std::ofstream(deep + "/" + std::string(150, 'f')) << "x";
    Write("short.txt");
    EXPECT_NE(ZBRFileSaverAdapter::RemoveAllFiles(folder, true), 0);
    EXPECT_FALSE(fs::exists(folder + "/short.txt"));
    EXPECT_TRUE(fs::exists(deep + "/" + std::string(150, 'f')));
}

TEST_F(RemoveAllFilesTest, APipeIsRemovedWithoutBlocking) {
    fs::create_directories(folder);
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0644), 0);
    EXPECT_EQ(ZBRFileSaverAdapter::RemoveAllFiles(folder, true), 0);
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ZBRFileSaverAdapterTest, ExtractFilesInUnzipsWithOverwriting) {
    std::string archive = Docs() + "pack.zip";
    ASSERT_TRUE(engine::hosttest::writeZip(archive, {{"a/b.txt", "new"}, {"c.txt", "c"}}));
    TempAppFolders::WriteDocument("Assets/pack/a/b.txt", "old");
    EXPECT_TRUE(ZBRFileSaverAdapter::ExtractFilesIn(archive, Docs() + "Assets/pack"));
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/pack/a/b.txt"), "new");
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/pack/c.txt"), "c");
    EXPECT_FALSE(ZBRFileSaverAdapter::ExtractFilesIn(Docs() + "missing.zip", Docs() + "Assets/other"));
    EXPECT_FALSE(TempAppFolders::DocumentExists("Assets/other"));
}

TEST_F(ZBRFileSaverAdapterTest, UserAgentIsAskedOnce) {
    EXPECT_EQ(ZBRFileSaverAdapter::GetUserAgent(), control::kDefaultUserAgent);
    control::clearRecordedCalls();
    control::registerStaticMethod(kSaver, "getUserAgent", "()Ljava/lang/String;",
                                  [](const std::vector<Value>&) { return Value("other"); });
    EXPECT_EQ(ZBRFileSaverAdapter::GetUserAgent(), control::kDefaultUserAgent);
    EXPECT_EQ(CallsTo("getUserAgent"), 0u);
}

TEST_F(ZBRFileSaverAdapterTest, CertificateBundleIsCopiedOnlyOnce) {
    bool firstInProcess = ZBRFileSaverAdapter::GetCACertPath().empty();
    ZBRFileSaverAdapter::SetCACertPath();
    ZBRFileSaverAdapter::SetCACertPath();
    EXPECT_EQ(ZBRFileSaverAdapter::GetCACertPath(), Docs() + "cacert.pem");
    EXPECT_EQ(control::recordedCallsTo(kSaver, "CopyFromAssets").size(), firstInProcess ? 1u : 0u);
    if (firstInProcess) {
        EXPECT_EQ(TempAppFolders::ReadDocument("cacert.pem"), "CA");
    }
}

TEST_F(ZBRFileSaverAdapterTest, ACertificateBundleThatCannotBeReadIsCopiedAgainAndNamed) {
    const struct {
        const char* name;
        bool atTheStart;  // before the first call of the process, else at a later one
        bool folder;      // a folder in its place, else an empty file
        bool packaged;    // the app package has a bundle
    } cases[] = {
        {"a folder at the start", true, true, true},
        {"a folder later", false, true, true},
        {"an empty file later", false, false, true},
        {"a folder and no bundle in the package", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folders.Reset();
        std::vector<std::pair<std::string, std::string>> assets = {{"Config.json", "{\"a\":1}"}};
        if (c.packaged) assets.emplace_back("cacert.pem", "CA");
        folders.SetPackagedAssets(assets);
        ZBRFileSaverAdapter::ForgetCachedTexts();
        const std::string bundle = Docs() + "cacert.pem";
        const auto damage = [&] {
            fs::remove_all(bundle);
            if (c.folder) {
                fs::create_directories(bundle);
                std::ofstream(bundle + "/inside") << "kept";
            } else {
                std::ofstream(bundle).flush();
            }
        };
        if (c.atTheStart) {
            damage();
        } else {
            ZBRFileSaverAdapter::SetCACertPath();
            damage();
        }
        engine::hosttest::LogCapture log;
        ZBRFileSaverAdapter::SetCACertPath();
        EXPECT_EQ(ZBRFileSaverAdapter::GetCACertPath(), bundle);
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(bundle), std::string::npos) << lines[0];
        if (c.packaged) {
            EXPECT_EQ(TempAppFolders::ReadDocument("cacert.pem"), "CA");
            EXPECT_NE(lines[0].find("copied again"), std::string::npos) << lines[0];
        } else {
            EXPECT_NE(lines[0].find("cannot be read"), std::string::npos) << lines[0];
        }
        if (c.folder) {
            EXPECT_EQ(TempAppFolders::ReadDocument("cacert.pem.corrupt/inside"), "kept")
                << "set aside, not lost";
        }
        // Once readable, later calls say nothing more.
        log.clear();
        ZBRFileSaverAdapter::SetCACertPath();
        EXPECT_EQ(log.lines().size(), c.packaged ? 0u : 1u);
    }
}

TEST_F(ZBRFileSaverAdapterThreads, CachedTextsAreFilledOnceWhenAskedFromManyThreads) {
    std::vector<std::string> paths(8), agents(8), certs(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &paths, &agents, &certs] {
            if (t % 2) ZBRFileSaverAdapter::SetCACertPath();
            paths[t] = ZBRFileSaverAdapter::GetFilePathInDocuments("f");
            agents[t] = ZBRFileSaverAdapter::GetUserAgent();
            ZBRFileSaverAdapter::FileExistAtPath("Config.json");
            certs[t] = ZBRFileSaverAdapter::GetCACertPath();
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(paths[t], Docs() + "f");
        EXPECT_EQ(agents[t], control::kDefaultUserAgent);
        if (t % 2) {
            EXPECT_EQ(certs[t], Docs() + "cacert.pem");
        }
    }
    EXPECT_LE(CallsTo("getFilePathInDocuments"), 1u);
    EXPECT_LE(CallsTo("getUserAgent"), 1u);
    EXPECT_LE(control::recordedCallsTo(kSaver, "CopyFromAssets").size(), 1u);
}

TEST_F(ZBRFileSaverAdapterThreads, ABundleGoneWithTheDocumentsIsCopiedBackOnceWhenAskedFromManyThreads) {
    ZBRFileSaverAdapter::SetCACertPath();
    ASSERT_TRUE(TempAppFolders::DocumentExists("cacert.pem"));
    fs::remove(Docs() + "cacert.pem");
    control::clearRecordedCalls();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) threads.emplace_back([] { ZBRFileSaverAdapter::SetCACertPath(); });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(control::recordedCallsTo(kSaver, "CopyFromAssets").size(), 1u);
    EXPECT_EQ(TempAppFolders::ReadDocument("cacert.pem"), "CA");
}

}  // namespace
