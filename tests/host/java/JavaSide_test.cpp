#include "engine/FileUtilsControl.h"
#include "engine/LogCapture.h"
#include "java/JavaSideControl.h"
#include "java/Jni.h"
#include "support/TempAppFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

using jni::Value;
using zbrtest::TempAppFolders;
namespace fs = std::filesystem;
namespace control = jni::hosttest;

namespace {

const char kSaver[] = "com/zobrin/zbrjavalib/ZBRFileSaver";
const char kSS[] = "(Ljava/lang/String;Ljava/lang/String;)V";
const char kS[] = "(Ljava/lang/String;)V";

Value Call(const char* cls, const char* method, const char* signature, const std::vector<Value>& args) {
    jni::MethodInfo info;
    EXPECT_TRUE(jni::getStaticMethodInfo(info, cls, method, signature)) << method << signature;
    return jni::callStaticMethod(info, args);
}

Value Saver(const char* method, const char* signature, const std::vector<Value>& args) {
    return Call(kSaver, method, signature, args);
}

std::vector<std::string> FolderListing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using JavaSideTest = zbrtest::TempAppFoldersTest;
using JavaSideThreads = zbrtest::TempAppFoldersTest;

TEST_F(JavaSideTest, LookupNeedsClassNameAndSignature) {
    jni::MethodInfo info;
    EXPECT_TRUE(jni::getStaticMethodInfo(info, kSaver, "getUserAgent", "()Ljava/lang/String;"));
    EXPECT_TRUE(info.valid);
    EXPECT_FALSE(jni::getStaticMethodInfo(info, kSaver, "getUserAgent", "()V"));
    EXPECT_FALSE(info.valid);
    EXPECT_FALSE(
        jni::getStaticMethodInfo(info, "com/zobrin/zbrjavalib/Nope", "getUserAgent", "()Ljava/lang/String;"));
    EXPECT_FALSE(jni::getStaticMethodInfo(info, nullptr, "getUserAgent", "()Ljava/lang/String;"));
    EXPECT_TRUE(jni::callStaticMethod(info, {}).isVoid());
}

TEST_F(JavaSideTest, ScriptedMethodsAreCalledAndRecorded) {
    control::registerStaticMethod("a/B", "Sum", "(IJ)J", [](const std::vector<Value>& args) {
        return Value(static_cast<long long>(args[0].asInt()) + args[1].asLong());
    });
    EXPECT_EQ(Call("a/B", "Sum", "(IJ)J", {Value(2), Value(40LL)}).asLong(), 42);
    std::vector<control::RecordedCall> calls = control::recordedCallsTo("a/B", "Sum");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].signature, "(IJ)J");
    EXPECT_EQ(calls[0].args, (std::vector<Value>{Value(2), Value(40LL)}));

    control::removeStaticMethod("a/B", "Sum", "(IJ)J");
    jni::MethodInfo info;
    EXPECT_FALSE(jni::getStaticMethodInfo(info, "a/B", "Sum", "(IJ)J"));
}

TEST_F(JavaSideTest, ArgumentsThatDoNotMatchTheSignatureCallNothing) {
    int called = 0;
    control::registerStaticMethod("a/B", "Take",
                                  "(Ljava/lang/String;Z[Ljava/lang/String;Ljava/util/HashMap;)V",
                                  [&called](const std::vector<Value>&) {
                                      ++called;
                                      return Value();
                                  });
    jni::MethodInfo info;
    ASSERT_TRUE(jni::getStaticMethodInfo(info, "a/B", "Take",
                                         "(Ljava/lang/String;Z[Ljava/lang/String;Ljava/util/HashMap;)V"));
    engine::hosttest::LogCapture log;
    jni::callStaticMethod(info, {Value("x"), Value(true)});
    jni::callStaticMethod(info, {Value("x"), Value(1), Value(jni::StringArray{}), Value(jni::StringMap{})});
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(log.contains("do not match"));
    jni::callStaticMethod(
        info, {Value("x"), Value(true), Value(jni::StringArray{"a"}), Value(jni::StringMap{{"k", "v"}})});
    EXPECT_EQ(called, 1);
}

TEST_F(JavaSideTest, ResetRestoresTheDefaultClasses) {
    control::removeAllStaticMethods();
    jni::MethodInfo info;
    EXPECT_FALSE(jni::getStaticMethodInfo(info, kSaver, "getUserAgent", "()Ljava/lang/String;"));
    control::resetJavaSide();
    EXPECT_TRUE(control::recordedCalls().empty());
    EXPECT_EQ(Saver("getUserAgent", "()Ljava/lang/String;", {}).asString(), control::kDefaultUserAgent);
}

TEST_F(JavaSideTest, DocumentsPathEndsWithSeparator) {
    EXPECT_EQ(
        Saver("getFilePathInDocuments", "(Ljava/lang/String;)Ljava/lang/String;", {Value("")}).asString(),
        TempAppFolders::DocumentsPath() + "/");
    EXPECT_EQ(Saver("getFilePathInDocuments", "(Ljava/lang/String;)Ljava/lang/String;", {Value("a.json")})
                  .asString(),
              TempAppFolders::DocumentsPath() + "/a.json");
}

TEST_F(JavaSideTest, SaveReplacesTheWholeFileWithoutLeavingTemporaries) {
    TempAppFolders::WriteDocument("settings.json", "a much longer old content");
    Saver("SaveFileContentToDocuments", kSS, {Value("settings.json"), Value("new")});
    EXPECT_EQ(TempAppFolders::ReadDocument("settings.json"), "new");
    Saver("SaveFileContentToDocuments", kSS, {Value("sub/deeper/file.txt"), Value("x")});
    EXPECT_EQ(TempAppFolders::ReadDocument("sub/deeper/file.txt"), "x");
    EXPECT_EQ(FolderListing(TempAppFolders::DocumentsPath()),
              (std::vector<std::string>{"settings.json", "sub"}));
}

TEST_F(JavaSideTest, AppendAddsToTheEnd) {
    Saver("AppendFileContentToDocuments", kSS, {Value("log.txt"), Value("one;")});
    Saver("AppendFileContentToDocuments", kSS, {Value("log.txt"), Value("two")});
    EXPECT_EQ(TempAppFolders::ReadDocument("log.txt"), "one;two");
}

TEST_F(JavaSideTest, CopiesPackagedAssetsOut) {
    folders.SetPackagedAssets({{"cacert.pem", "CERTS"}, {"web/KVHTML.zip", "ZIP"}});
    Saver("CopyFromAssets", kS, {Value("cacert.pem")});
    Saver("CopyFromAssets", kS, {Value("web/KVHTML.zip")});
    Saver("CopyFromAssets", kS, {Value("missing.pem")});
    Saver("CopyFromAssets", kSS, {Value("cacert.pem"), Value("certs/")});
    EXPECT_EQ(TempAppFolders::ReadDocument("cacert.pem"), "CERTS");
    EXPECT_EQ(TempAppFolders::ReadDocument("web/KVHTML.zip"), "ZIP");
    EXPECT_EQ(TempAppFolders::ReadDocument("certs/cacert.pem"), "CERTS");
    EXPECT_FALSE(TempAppFolders::DocumentExists("missing.pem"));
}

TEST_F(JavaSideTest, CreatesMovesAndRemoves) {
    std::string docs = TempAppFolders::DocumentsPath();
    Saver("CreateFolderInPath", kS, {Value(docs + "/Assets/pack/1")});
    EXPECT_TRUE(fs::is_directory(docs + "/Assets/pack/1"));

    TempAppFolders::WriteDocument("a.txt", "A");
    const char kMove[] = "(Ljava/lang/String;Ljava/lang/String;)Z";
    EXPECT_TRUE(
        Saver("MoveFileInDocumentFrom", kMove, {Value("a.txt"), Value(docs + "/moved/b.txt")}).asBool());
    EXPECT_EQ(TempAppFolders::ReadDocument("moved/b.txt"), "A");
    EXPECT_FALSE(Saver("MoveFileInDocumentFrom", kMove, {Value("a.txt"), Value("c.txt")}).asBool());

    TempAppFolders::WriteDocument("Assets/pack/1/f.txt", "f");
    Saver("RemoveFileInDocuments", kS, {Value("Assets/pack")});
    EXPECT_FALSE(TempAppFolders::DocumentExists("Assets/pack"));
    Saver("RemoveFileInDocuments", kS, {Value(docs + "/moved/b.txt")});
    EXPECT_FALSE(TempAppFolders::DocumentExists("moved/b.txt"));
    Saver("RemoveFileInDocuments", kS, {Value(docs)});
    EXPECT_TRUE(fs::is_directory(docs));
}

TEST_F(JavaSideTest, RemovingALinkKeepsItsTarget) {
    std::string outside = TempAppFolders::ScratchPath() + "/keep";
    fs::create_directories(outside);
    std::ofstream(outside + "/precious.txt") << "p";
    fs::create_directory_symlink(outside, TempAppFolders::DocumentsPath() + "/link");
    Saver("RemoveFileInDocuments", kS, {Value("link")});
    EXPECT_FALSE(TempAppFolders::DocumentExists("link"));
    EXPECT_TRUE(fs::exists(outside + "/precious.txt"));
}

TEST_F(JavaSideTest, NothingOutsideTheDocumentsFolderIsTouched) {
    std::string scratch = TempAppFolders::ScratchPath();
    std::ofstream(scratch + "/victim.txt") << "v";
    Saver("SaveFileContentToDocuments", kSS, {Value("../Scratch/victim.txt"), Value("x")});
    Saver("SaveFileContentToDocuments", kSS, {Value(scratch + "/victim.txt"), Value("x")});
    Saver("SaveFileContentToDocuments", kSS,
          {Value(TempAppFolders::DocumentsPath() + "/../Scratch/victim.txt"), Value("x")});
    Saver("RemoveFileInDocuments", kS, {Value("../Scratch/victim.txt")});
    Saver("CreateFolderInPath", kS, {Value(scratch + "/made")});
    Saver("SaveFileContentToDocuments", kSS, {Value(TempAppFolders::DocumentsPath() + "x/evil"), Value("x")});
    std::ifstream in(scratch + "/victim.txt");
    std::string content;
    in >> content;
    EXPECT_EQ(content, "v");
    EXPECT_FALSE(fs::exists(scratch + "/made"));
    EXPECT_FALSE(fs::exists(TempAppFolders::DocumentsPath() + "x"));
}

TEST_F(JavaSideTest, FinishedDownloadsMoveFromDownloadToAssets) {
    EXPECT_EQ(control::fileSaverDownloadsFolder(), TempAppFolders::DocumentsPath() + "/Download");
    EXPECT_EQ(control::fileSaverAssetsFolder(), TempAppFolders::DocumentsPath() + "/Assets");
    TempAppFolders::WriteDocument("Download/packs/p1.zip", "zip");
    const char kSig[] = "(Ljava/lang/String;)Z";
    EXPECT_TRUE(Saver("SaveFileToDocumentsFromDownloads", kSig, {Value("/packs/p1.zip")}).asBool());
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/packs/p1.zip"), "zip");
    EXPECT_FALSE(TempAppFolders::DocumentExists("Download/packs/p1.zip"));
    EXPECT_FALSE(Saver("SaveFileToDocumentsFromDownloads", kSig, {Value("/packs/p1.zip")}).asBool());
    EXPECT_FALSE(Saver("SaveFileToDocumentsFromDownloads", kSig, {Value("/packs")}).asBool());
    EXPECT_FALSE(Saver("SaveFileToDocumentsFromDownloads", kSig, {Value("../x")}).asBool());
    EXPECT_FALSE(Saver("SaveFileToDocumentsFromDownloads", kSig, {Value("")}).asBool());
}

TEST_F(JavaSideTest, WithoutADocumentsFolderTheSaverDoesNothing) {
    engine::hosttest::setDocumentsPath("");
    EXPECT_TRUE(
        Saver("getFilePathInDocuments", "(Ljava/lang/String;)Ljava/lang/String;", {Value("")}).isVoid());
    Saver("SaveFileContentToDocuments", kSS, {Value("x.txt"), Value("x")});
    engine::hosttest::setDocumentsPath(TempAppFolders::DocumentsPath());
    EXPECT_FALSE(TempAppFolders::DocumentExists("x.txt"));
}

TEST_F(JavaSideTest, UrlDownloadIsOnlyRecordedAndNetworkIsScriptable) {
    Saver("SaveFileContentFromURL", kSS, {Value("https://example.invalid/a.png"), Value("a.png")});
    EXPECT_EQ(control::recordedCallsTo(kSaver, "SaveFileContentFromURL").size(), 1u);
    EXPECT_FALSE(TempAppFolders::DocumentExists("a.png"));
    Saver("testFunction", "()V", {});

    const char kUtils[] = "com/zobrin/zbrjavalib/KSGenericUtils";
    EXPECT_TRUE(Call(kUtils, "IsConnectedToNetwork", "()Z", {}).asBool());
    control::setNetworkConnected(false);
    EXPECT_FALSE(Call(kUtils, "IsConnectedToNetwork", "()Z", {}).asBool());
}

TEST_F(JavaSideThreads, CallAndScriptTheJavaSideAtOnce) {
    std::atomic<int> calls{0};
    control::registerStaticMethod("a/B", "Ping", "()I",
                                  [&calls](const std::vector<Value>&) { return Value(++calls); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                jni::MethodInfo info;
                if (jni::getStaticMethodInfo(info, "a/B", "Ping", "()I")) jni::callStaticMethod(info, {});
                if (t == 0 && i % 50 == 0) {
                    control::registerStaticMethod("a/C", "Other", "()V",
                                                  [](const std::vector<Value>&) { return Value(); });
                    control::recordedCalls();
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(calls.load(), 800);
    EXPECT_EQ(control::recordedCallsTo("a/B", "Ping").size(), 800u);
}

}  // namespace
