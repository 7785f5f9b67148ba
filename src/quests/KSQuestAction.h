// What a finished round or bonus did, handed to the quest manager to check
// against the active quest and to advance it. Reference-counted; the quest
// manager keeps the actions it is given (one reference each).
#pragma once

#include "engine/Object.h"

#include <string>

namespace kestova {

class KSQuestAction : public engine::Object {
public:
    explicit KSQuestAction(std::string kind) : m_kind(std::move(kind)) {}
    // The kind of round that produced it ("bingo", ...).
    const std::string& GetKind() const { return m_kind; }

private:
    std::string m_kind;
};

}  // namespace kestova
