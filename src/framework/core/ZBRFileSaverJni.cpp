/*
 * Forwards each call to a static method of one Java class, named by its text and JNI signature,
 * through the jnicall helpers. The helper chosen matches the Java return type: void, boolean or
 * string. No state is kept here, so caching and locking are left to callers such as
 * ZBRFileSaverAdapter.
 */
#include "framework/core/ZBRFileSaverJni.h"

namespace {
// JNI class names use slashes where Java source has dots.
const char kFileSaverClass[] = "com/zobrin/zbrjavalib/ZBRFileSaver";
// In a JNI signature the argument types stand in parentheses and the return type follows, V for
// void and Z for boolean. Name and signature together select the Java method, so a change to its
// parameters or return type there must be repeated here.
const char kStringToVoid[] = "(Ljava/lang/String;)V";
const char kTwoStringsToVoid[] = "(Ljava/lang/String;Ljava/lang/String;)V";
const char kStringToString[] = "(Ljava/lang/String;)Ljava/lang/String;";
}  // namespace

ZBR_JNI_BEGIN

void SaveFileContentToDocumentsJni(const char* fileName, const char* text) {
    jnicall::CallStaticVoid(kFileSaverClass, "SaveFileContentToDocuments", kTwoStringsToVoid, fileName, text);
}

void AppendContentToFileInDocumentsJni(const char* fileName, const char* text) {
    // The Java method's name has a different word order from the wrapper's, so a search for one
    // does not find the other.
    jnicall::CallStaticVoid(kFileSaverClass, "AppendFileContentToDocuments", kTwoStringsToVoid, fileName,
                            text);
}

void SaveFileContentFromURLJni(const char* first, const char* second) {
    jnicall::CallStaticVoid(kFileSaverClass, "SaveFileContentFromURL", kTwoStringsToVoid, first, second);
}

bool SaveFileToDocumentsFromDownloadsJni(const char* name) {
    return jnicall::CallStaticBool(kFileSaverClass, "SaveFileToDocumentsFromDownloads",
                                   "(Ljava/lang/String;)Z", name);
}

bool MoveFileInDocumentFromJni(const char* source, const char* target) {
    return jnicall::CallStaticBool(kFileSaverClass, "MoveFileInDocumentFrom",
                                   "(Ljava/lang/String;Ljava/lang/String;)Z", source, target);
}

void CreateFolderInPathJni(const char* path) {
    jnicall::CallStaticVoid(kFileSaverClass, "CreateFolderInPath", kStringToVoid, path);
}

void CopyFromAssetsJni(const char* name) {
    jnicall::CallStaticVoid(kFileSaverClass, "CopyFromAssets", kStringToVoid, name);
}

void CopyFromAssetsToRelativePathJni(const char* name, const char* relativePath) {
    // The same Java name as in CopyFromAssetsJni: the two-string signature is what picks the
    // overload that takes a relative path.
    jnicall::CallStaticVoid(kFileSaverClass, "CopyFromAssets", kTwoStringsToVoid, name, relativePath);
}

void RemoveFileInDocumentsJni(const char* fileName) {
    jnicall::CallStaticVoid(kFileSaverClass, "RemoveFileInDocuments", kStringToVoid, fileName);
}

std::string GetFilePathInDocumentsJni(const char* name) {
    return jnicall::CallStaticString(kFileSaverClass, "getFilePathInDocuments", kStringToString, name);
}

std::string GetUserAgentJni() {
    // Takes no arguments, hence the empty parentheses before the string return type.
    return jnicall::CallStaticString(kFileSaverClass, "getUserAgent", "()Ljava/lang/String;");
}

std::string GetFileFileContentJni(const char* path) {
    return jnicall::CallStaticString(kFileSaverClass, "getFileContents", kStringToString, path);
}

void ExtractFilesInJni(const char* archivePath, const char* destination) {
    jnicall::CallStaticVoid(kFileSaverClass, "ExtractFiles", kTwoStringsToVoid, archivePath, destination);
}

void TestFunctionJni() {
    jnicall::CallStaticVoid(kFileSaverClass, "testFunction", "()V");
}

ZBR_JNI_END
