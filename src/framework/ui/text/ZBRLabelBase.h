// The text side of a label, so that a view can hold any text display without
// knowing its type; the drawable side is reached by a cross-cast to
// ZBRDrawable. Owns nothing.
#pragma once

#include <string>

namespace zobrin {

class ZBRLabelBase {
public:
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;

protected:
    ZBRLabelBase() = default;
    ZBRLabelBase(const ZBRLabelBase&) = default;
    ZBRLabelBase& operator=(const ZBRLabelBase&) = default;
    // Not virtual and not public: nobody deletes through the interface.
    ~ZBRLabelBase() = default;
};

}  // namespace zobrin
