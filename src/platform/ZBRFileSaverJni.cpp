/*
 * Gives native code the Java file helper's operations as plain functions: saving, appending,
 * moving, copying and removing files, and asking for a path or the user agent. Each function wraps
 * its C strings as JavaString arguments and makes one call by class, method name and type
 * descriptor. Most return nothing; the download copy and the move give back a bool, the two
 * queries a string.
 */
#include "platform/ZBRFileSaverJni.h"

#include "platform/JniCall.h"

using jnicall::JavaString;

namespace {
const char kFileSaverClass[] = "com/zobrin/zbrjavalib/ZBRFileSaver";
// Methods sharing a descriptor must keep the same parameter types and the void return; one that
// changes needs a string of its own.
const char kStringToVoid[] = "(Ljava/lang/String;)V";
const char kTwoStringsToVoid[] = "(Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace

void SaveFileContentToDocumentsJni(const char* fileName, const char* text) {
    jnicall::CallVoid(kFileSaverClass, "SaveFileContentToDocuments", kTwoStringsToVoid,
                      {JavaString(fileName), JavaString(text)});
}

void AppendContentToFileInDocumentsJni(const char* fileName, const char* text) {
    jnicall::CallVoid(kFileSaverClass, "AppendFileContentToDocuments", kTwoStringsToVoid,
                      {JavaString(fileName), JavaString(text)});
}

// The address comes first and the file name second, while the save and append calls above start
// with the file name. Both are strings, so a swap would still compile.
void SaveFileContentFromURLJni(const char* address, const char* fileName) {
    jnicall::CallVoid(kFileSaverClass, "SaveFileContentFromURL", kTwoStringsToVoid,
                      {JavaString(address), JavaString(fileName)});
}

bool SaveFileToDocumentsFromDownloadsJni(const char* name) {
    return jnicall::CallBool(kFileSaverClass, "SaveFileToDocumentsFromDownloads", "(Ljava/lang/String;)Z",
                             {JavaString(name)});
}

bool MoveFileInDocumentFromJni(const char* source, const char* target) {
    return jnicall::CallBool(kFileSaverClass, "MoveFileInDocumentFrom",
                             "(Ljava/lang/String;Ljava/lang/String;)Z",
                             {JavaString(source), JavaString(target)});
}

void CreateFolderInPathJni(const char* path) {
    jnicall::CallVoid(kFileSaverClass, "CreateFolderInPath", kStringToVoid, {JavaString(path)});
}

void CopyFromAssetsJni(const char* name) {
    jnicall::CallVoid(kFileSaverClass, "CopyFromAssets", kStringToVoid, {JavaString(name)});
}

// CopyFromAssets is one Java name with two overloads, and the descriptor picks between them. With
// kStringToVoid the lookup would find the one-string version that CopyFromAssetsJni uses.
void CopyFromAssetsToRelativePathJni(const char* name, const char* relativePath) {
    jnicall::CallVoid(kFileSaverClass, "CopyFromAssets", kTwoStringsToVoid,
                      {JavaString(name), JavaString(relativePath)});
}

void RemoveFileInDocumentsJni(const char* fileName) {
    jnicall::CallVoid(kFileSaverClass, "RemoveFileInDocuments", kStringToVoid, {JavaString(fileName)});
}

std::string GetFilePathInDocumentsJni(const char* name) {
    return jnicall::CallString(kFileSaverClass, "getFilePathInDocuments",
                               "(Ljava/lang/String;)Ljava/lang/String;", {JavaString(name)});
}

std::string GetUserAgentJni() {
    return jnicall::CallString(kFileSaverClass, "getUserAgent", "()Ljava/lang/String;", {});
}

void TestFunctionJni() {
    jnicall::CallVoid(kFileSaverClass, "testFunction", "()V", {});
}
