/*
 * Tests text for use as a relative path or a single name by string comparison alone, without
 * touching the file system. The name test builds on the path test. The Accept methods run the
 * matching test first and log and track the value only when it fails.
 */
#include "net/ServerPathCheck.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Log.h"

namespace zobrin {

namespace {

bool HasParentComponent(const std::string& text) {
    size_t start = 0;
    // The "<=" also admits the empty piece after a final "/"; the last round sets start to size +
    // 1, which ends the loop. "a/../b" is caught at its second piece, while "a..b" is one piece
    // and passes.
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        if (text.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

// The result is always false, so the Accept methods can use it as the right side of "||".
bool Report(const std::string& text, const std::string& what, const std::string& owner) {
    engine::log("[%s] refused %s: %s", owner.c_str(), what.c_str(), text.c_str());
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        owner + " unsafe " + what, "refused server value: " + text,
        kestova::KSInhouseErrorTracker::GetFrameworkOwner());
    return false;
}

}  // namespace

bool ServerPathCheck::IsPlainRelativePath(const std::string& text) {
    if (text.empty() || text[0] == '/') return false;
    if (text.find('\\') != std::string::npos || text.find('\0') != std::string::npos) return false;
    return !HasParentComponent(text);
}

bool ServerPathCheck::IsPlainName(const std::string& text) {
    return IsPlainRelativePath(text) && text.find('/') == std::string::npos;
}

bool ServerPathCheck::AcceptPath(const std::string& text, const std::string& what, const std::string& owner) {
    return IsPlainRelativePath(text) || Report(text, what, owner);
}

bool ServerPathCheck::AcceptName(const std::string& text, const std::string& what, const std::string& owner) {
    return IsPlainName(text) || Report(text, what, owner);
}

}  // namespace zobrin
