// The one interface through which something that happened in the game (a
// round, a bonus, a level reached) is offered to the quests. The quest engine
// only asks questions phrased with the sheets' strings: a condition's type key
// and one of its values, an objective's update type, its genre. Each kind
// answers for its own keys and gives the negative answer for the rest. The
// creator owns an action; the quest engine keeps no reference to it.
#pragma once

#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSQuestAction {
public:
    // The event's fact named by the type key equals the value.
    virtual bool EqualValidation(std::string type, std::string value) = 0;
    // The fact is less than the value (the fact on the left unless a kind says otherwise).
    virtual bool LessThanValidation(std::string type, std::string value) = 0;
    virtual bool GreaterThanValidation(std::string type, std::string value) = 0;
    // The place of the value in the sequence named by the key; -1 when absent.
    virtual int32_t FindValueIndex(std::string type, std::string value) = 0;
    // How often the value occurs in the collection named by the key; 0 when not.
    virtual int32_t FindValueCount(std::string type, std::string value) = 0;
    // How far the event advances an objective counted by that update type.
    virtual int64_t UpdateCount(std::string updateType) = 0;
    virtual bool CheckGenre(std::string genre) = 0;

    // A numeric value is the key in lower case, "_" and the number: every
    // occurrence of the prefix goes, the rest is read as a T (0 when unreadable).
    template <class T>
    T ConvetValue(std::string value, std::string prefix) {
        if (!prefix.empty()) value = zobrin::ZBRString::replaceString(value, prefix, "");
        return zobrin::StringToNumber<T>(value);
    }

protected:
    // Destroyed through its own kind, never through this interface.
    ~KSQuestAction() = default;
};

}  // namespace kestova
