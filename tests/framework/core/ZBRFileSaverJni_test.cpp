// The file-saver JNI wrappers: their Java methods, defaults for missing ones, results and null texts.
#include "framework/core/ZBRFileSaverJni.h"
#include "java/JavaSideControl.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <functional>

using jni::Value;
namespace control = jni::hosttest;

namespace {

const char kSaver[] = "com/zobrin/zbrjavalib/ZBRFileSaver";

struct WrapperCase {
    const char* label;
    std::function<void()> call;
    const char* method;
    const char* signature;
    std::vector<Value> args;
};

std::vector<WrapperCase> WrapperCases() {
    return {
        {"save",
         [] { SaveFileContentToDocumentsJni("f.json", "{}"); },
         "SaveFileContentToDocuments",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {Value("f.json"), Value("{}")}},
        {"append",
         [] { AppendContentToFileInDocumentsJni("f.txt", "more"); },
         "AppendFileContentToDocuments",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {Value("f.txt"), Value("more")}},
        {"url",
         [] { SaveFileContentFromURLJni("https://h/x.png", "x.png"); },
         "SaveFileContentFromURL",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {Value("https://h/x.png"), Value("x.png")}},
        {"downloads",
         [] { SaveFileToDocumentsFromDownloadsJni("/p/a.zip"); },
         "SaveFileToDocumentsFromDownloads",
         "(Ljava/lang/String;)Z",
         {Value("/p/a.zip")}},
        {"move",
         [] { MoveFileInDocumentFromJni("a", "b"); },
         "MoveFileInDocumentFrom",
         "(Ljava/lang/String;Ljava/lang/String;)Z",
         {Value("a"), Value("b")}},
        {"folder",
         [] { CreateFolderInPathJni("/d/Assets"); },
         "CreateFolderInPath",
         "(Ljava/lang/String;)V",
         {Value("/d/Assets")}},
        {"copy",
         [] { CopyFromAssetsJni("cacert.pem"); },
         "CopyFromAssets",
         "(Ljava/lang/String;)V",
         {Value("cacert.pem")}},
        {"copy to",
         [] { CopyFromAssetsToRelativePathJni("a.png", "img"); },
         "CopyFromAssets",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {Value("a.png"), Value("img")}},
        {"remove",
         [] { RemoveFileInDocumentsJni("old.json"); },
         "RemoveFileInDocuments",
         "(Ljava/lang/String;)V",
         {Value("old.json")}},
        {"path",
         [] { GetFilePathInDocumentsJni(""); },
         "getFilePathInDocuments",
         "(Ljava/lang/String;)Ljava/lang/String;",
         {Value("")}},
        {"agent", [] { GetUserAgentJni(); }, "getUserAgent", "()Ljava/lang/String;", {}},
        {"content",
         [] { GetFileFileContentJni("a.txt"); },
         "getFileContents",
         "(Ljava/lang/String;)Ljava/lang/String;",
         {Value("a.txt")}},
        {"extract",
         [] { ExtractFilesInJni("/d/p.zip", "/d/Assets/p"); },
         "ExtractFiles",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {Value("/d/p.zip"), Value("/d/Assets/p")}},
        {"test", [] { TestFunctionJni(); }, "testFunction", "()V", {}},
    };
}

using ZBRFileSaverJniTest = zbrtest::TempAppFoldersTest;

TEST_F(ZBRFileSaverJniTest, EachWrapperCallsItsMethodWithItsArguments) {
    for (const WrapperCase& c : WrapperCases()) {
        control::clearRecordedCalls();
        c.call();
        std::vector<control::RecordedCall> calls = control::recordedCalls();
        ASSERT_EQ(calls.size(), 1u) << c.label;
        EXPECT_EQ(calls[0].className, kSaver) << c.label;
        EXPECT_EQ(calls[0].methodName, c.method) << c.label;
        EXPECT_EQ(calls[0].signature, c.signature) << c.label;
        EXPECT_EQ(calls[0].args, c.args) << c.label;
    }
}

TEST_F(ZBRFileSaverJniTest, AMissingMethodCallsNothingAndAnswersTheDefault) {
    for (const WrapperCase& c : WrapperCases()) {
        control::removeStaticMethod(kSaver, c.method, c.signature);
    }
    control::clearRecordedCalls();
    for (const WrapperCase& c : WrapperCases()) c.call();
    EXPECT_TRUE(control::recordedCalls().empty());
    EXPECT_EQ(GetFilePathInDocumentsJni(""), "");
    EXPECT_EQ(GetUserAgentJni(), "");
    EXPECT_EQ(GetFileFileContentJni("a.txt"), "");
    zbrtest::TempAppFolders::WriteDocument("Download/a.zip", "z");
    EXPECT_FALSE(SaveFileToDocumentsFromDownloadsJni("a.zip"));
    EXPECT_FALSE(MoveFileInDocumentFromJni("Download/a.zip", "b.zip"));
    // A second call resolves again.
    control::resetJavaSide();
    EXPECT_EQ(GetUserAgentJni(), control::kDefaultUserAgent);
}

TEST_F(ZBRFileSaverJniTest, ResultsComeBackFromTheJavaSide) {
    EXPECT_EQ(GetFilePathInDocumentsJni(""), zbrtest::TempAppFolders::DocumentsPath() + "/");
    zbrtest::TempAppFolders::WriteDocument("a.txt", "a");
    EXPECT_TRUE(MoveFileInDocumentFromJni("a.txt", "b.txt"));
    EXPECT_FALSE(MoveFileInDocumentFromJni("a.txt", "c.txt"));
    zbrtest::TempAppFolders::WriteDocument("Download/x/p.zip", "z");
    EXPECT_TRUE(SaveFileToDocumentsFromDownloadsJni("/x/p.zip"));
    EXPECT_EQ(zbrtest::TempAppFolders::ReadDocument("Assets/x/p.zip"), "z");
    EXPECT_EQ(GetFileFileContentJni("b.txt"), "a");
    EXPECT_EQ(GetFileFileContentJni((zbrtest::TempAppFolders::DocumentsPath() + "/b.txt").c_str()), "a");
    EXPECT_EQ(GetFileFileContentJni("missing.txt"), "");
    EXPECT_EQ(jni::hosttest::liveLocalReferences(), 0u);
    EXPECT_EQ(jni::hosttest::referenceErrors(), 0u);
}

TEST_F(ZBRFileSaverJniTest, NullJavaStringsReadAsEmptyAndNullArgumentsPassAsEmpty) {
    control::registerStaticMethod(kSaver, "getUserAgent", "()Ljava/lang/String;",
                                  [](const std::vector<Value>&) { return Value(); });
    EXPECT_EQ(GetUserAgentJni(), "");
    control::clearRecordedCalls();
    SaveFileContentToDocumentsJni(nullptr, nullptr);
    std::vector<control::RecordedCall> calls = control::recordedCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<Value>{Value(""), Value("")}));
}

}  // namespace
