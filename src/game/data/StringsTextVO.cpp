#include "game/data/StringsTextVO.h"

namespace kestova {

void StringsTextVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&title, "title");
    SetVOVariable(&message, "message");
}

void StringsTextVO::ReplaceText(const std::string& name) {
    const std::string placeholder = "{" + name + "}";
    const size_t at = message.find(placeholder);
    if (at != std::string::npos) message.replace(at, placeholder.size(), name);
}

}  // namespace kestova
