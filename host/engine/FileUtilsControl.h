// Host and test hook of the file utilities stand-in: sets where the app
// package and the documents folder are, and reads package entries for the
// other stand-ins (the Java side copies assets out of the package).
// Never used from the library's own code.
#pragma once

#include <string>

namespace engine {
namespace hosttest {

// Path of the app package zip (empty: no package).
void setAppPackagePath(const std::string& path);
// The documents folder; trailing separators are dropped (empty: none).
void setDocumentsPath(const std::string& path);
// The documents folder without a trailing separator; empty when not set.
std::string documentsPath();

// Closes the package kept open for reads; the next read opens it afresh.
// Writing a package in place must call this (a replaced file is also noticed
// by its size and time, but those can match within a clock tick).
void forgetOpenPackage();

// A number that stays the same while the app package does (the same file,
// size and time on disk, and not forgotten in between), so that the other
// stand-ins can keep what they read from it; 0 when there is no package.
unsigned long appPackageGeneration();
// The same number with the package examined on disk once a frame, for the
// stand-ins that ask for every row of a list. Writing or replacing the package
// through these hooks (writeZip among them) changes it at once; a package
// replaced behind their back is noticed in the next frame.
unsigned long appPackageGenerationOfFrame();

// Reads the package entry with exactly this name (case-sensitive) into `out`.
// False when the package or the entry cannot be opened or read, or the data
// fails its checksum.
bool readAppPackageEntry(const std::string& entryName, std::string* out);

}  // namespace hosttest
}  // namespace engine
