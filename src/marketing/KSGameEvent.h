// A named game event handed to the placement manager: an engine object with
// one text, the event's name.
#pragma once

#include "engine/Object.h"

#include <string>

namespace kestova {

class KSGameEvent : public engine::Object {
public:
    explicit KSGameEvent(std::string name) : m_name(std::move(name)) {}
    std::string getName() const { return m_name; }

private:
    std::string m_name;
};

}  // namespace kestova
