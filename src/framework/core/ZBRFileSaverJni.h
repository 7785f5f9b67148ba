// Wrappers of the static methods of the Java file saver
// "com/zobrin/zbrjavalib/ZBRFileSaver": writing, moving, copying and removing
// files in the documents folder, and the web user-agent text. A missing
// method calls nothing and gives false or "". Null texts pass as "".
#pragma once

#include "framework/core/JniCall.h"

#include <string>

ZBR_JNI_BEGIN

void SaveFileContentToDocumentsJni(const char* fileName, const char* text);
void AppendContentToFileInDocumentsJni(const char* fileName, const char* text);
void SaveFileContentFromURLJni(const char* first, const char* second);
// True when the file is in its new place.
bool SaveFileToDocumentsFromDownloadsJni(const char* name);
bool MoveFileInDocumentFromJni(const char* source, const char* target);
void CreateFolderInPathJni(const char* path);
void CopyFromAssetsJni(const char* name);
void CopyFromAssetsToRelativePathJni(const char* name, const char* relativePath);
void RemoveFileInDocumentsJni(const char* fileName);
// With an empty name: the documents folder's path followed by its separator.
std::string GetFilePathInDocumentsJni(const char* name);
std::string GetUserAgentJni();
std::string GetFileFileContentJni(const char* path);
void ExtractFilesInJni(const char* archivePath, const char* destination);
void TestFunctionJni();

ZBR_JNI_END
