// The one rule for names and folders that come from the server (pack ids,
// destination folders, file names taken from addresses, texture and layout
// names): they are used below the documents folder only as plain relative
// path pieces. Stateless.
#pragma once

#include <string>

namespace zobrin {

class ServerPathCheck {
public:
    // Not empty, no leading "/", no "\", no NUL and no ".." component.
    // Inner "/" separators are allowed ("Assets/Machines/slot1").
    static bool IsPlainRelativePath(const std::string& text);
    // The same for a single name: also no "/" at all.
    static bool IsPlainName(const std::string& text);

    // Checks and, when the value fails, reports it to the error tracker with
    // the tag "<owner> unsafe <what>" and the value; true when it passes.
    static bool AcceptPath(const std::string& text, const std::string& what, const std::string& owner);
    static bool AcceptName(const std::string& text, const std::string& what, const std::string& owner);
};

}  // namespace zobrin
