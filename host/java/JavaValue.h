// One Java value as the scripted Java side sees it: the arguments a static
// method receives and the answer it gives, already taken out of (or to be
// put into) Java objects. Plain values, copied freely; tests and the desktop
// host use them through java/JavaSideControl.h.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace jni {

using StringArray = std::vector<std::string>;
// A java.util.HashMap of texts, in the order the entries were put.
using StringMap = std::vector<std::pair<std::string, std::string>>;

class Value {
public:
    // Void is the null reference (and the answer of a void method). Map is a
    // java.util.HashMap with text keys, List a java.util.ArrayList.
    enum class Type { Void, Bool, Int, Long, Double, String, StringArray, Map, List };

    Value() = default;
    Value(bool v) : m_type(Type::Bool), m_bool(v) {}
    Value(int v) : m_type(Type::Int), m_long(v) {}
    Value(long v) : m_type(Type::Long), m_long(v) {}
    Value(long long v) : m_type(Type::Long), m_long(v) {}
    Value(double v) : m_type(Type::Double), m_double(v) {}
    Value(const char* v) : m_type(Type::String), m_text(v ? v : "") {}
    Value(std::string v) : m_type(Type::String), m_text(std::move(v)) {}
    Value(StringArray v) : m_type(Type::StringArray), m_array(std::move(v)) {}
    // A map whose values are all texts.
    Value(const StringMap& v);

    // A map with values of any type (nested maps and lists included).
    static Value Map(const std::vector<std::pair<std::string, Value>>& entries);
    static Value List(std::vector<Value> items);

    Type type() const { return m_type; }
    bool isVoid() const { return m_type == Type::Void; }

    // Each reader gives its type's zero value when the value has another type.
    bool asBool() const { return m_type == Type::Bool && m_bool; }
    int asInt() const { return m_type == Type::Int ? static_cast<int>(m_long) : 0; }
    long long asLong() const { return m_type == Type::Long || m_type == Type::Int ? m_long : 0; }
    double asDouble() const { return m_type == Type::Double ? m_double : 0.0; }
    std::string asString() const& { return m_type == Type::String ? m_text : std::string(); }
    StringArray asStringArray() const& { return m_type == Type::StringArray ? m_array : StringArray(); }
    // Of a value about to go: its text or texts are moved out, not copied.
    std::string asString() && { return m_type == Type::String ? std::move(m_text) : std::string(); }
    StringArray asStringArray() && {
        return m_type == Type::StringArray ? std::move(m_array) : StringArray();
    }
    // The entries of a map; values that are not texts read as "".
    StringMap asStringMap() const;
    std::vector<std::pair<std::string, Value>> asMap() const;
    std::vector<Value> asList() const { return m_type == Type::List ? m_items : std::vector<Value>(); }

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // A short readable form for test failures and the desktop host.
    std::string describe() const;

private:
    Type m_type = Type::Void;
    bool m_bool = false;
    long long m_long = 0;
    double m_double = 0.0;
    std::string m_text;
    StringArray m_array;
    std::vector<std::string> m_keys;  // Map: one per item
    std::vector<Value> m_items;       // Map values or List items
};

// So that failing expectations print the value.
void PrintTo(const Value& value, std::ostream* out);

}  // namespace jni
