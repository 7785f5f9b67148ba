// The Java side as the library sees it through JNI: static methods of the
// app's Java classes are looked up by class, name and type signature and
// called with converted arguments. Lookup and calls are safe from any thread.
// Tests and the desktop host script the Java side through java/JavaSideControl.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace jni {

using StringArray = std::vector<std::string>;
// A java.util.HashMap built from text pairs, in the order they were put.
using StringMap = std::vector<std::pair<std::string, std::string>>;

// One Java argument or result. A Void value as the answer of an object
// method plays the part of a null reference.
class Value {
public:
    enum class Type { Void, Bool, Int, Long, Double, String, StringArray, StringMap };

    Value() = default;
    Value(bool v) : m_type(Type::Bool), m_bool(v) {}
    Value(int v) : m_type(Type::Int), m_long(v) {}
    Value(long long v) : m_type(Type::Long), m_long(v) {}
    Value(double v) : m_type(Type::Double), m_double(v) {}
    Value(const char* v) : m_type(Type::String), m_text(v ? v : "") {}
    Value(std::string v) : m_type(Type::String), m_text(std::move(v)) {}
    Value(StringArray v) : m_type(Type::StringArray), m_array(std::move(v)) {}
    Value(StringMap v) : m_type(Type::StringMap), m_map(std::move(v)) {}

    Type type() const { return m_type; }
    bool isVoid() const { return m_type == Type::Void; }

    // Each reader gives its type's zero value when the value has another type.
    bool asBool() const { return m_type == Type::Bool && m_bool; }
    int asInt() const { return m_type == Type::Int ? static_cast<int>(m_long) : 0; }
    long long asLong() const { return m_type == Type::Long || m_type == Type::Int ? m_long : 0; }
    double asDouble() const { return m_type == Type::Double ? m_double : 0.0; }
    std::string asString() const { return m_type == Type::String ? m_text : std::string(); }
    StringArray asStringArray() const { return m_type == Type::StringArray ? m_array : StringArray(); }
    StringMap asStringMap() const { return m_type == Type::StringMap ? m_map : StringMap(); }

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    Type m_type = Type::Void;
    bool m_bool = false;
    long long m_long = 0;
    double m_double = 0.0;
    std::string m_text;
    StringArray m_array;
    StringMap m_map;
};

// A resolved static method. `valid` is false when the class or the method
// with that signature does not exist.
struct MethodInfo {
    bool valid = false;
    std::string className;
    std::string methodName;
    std::string signature;
};

// Resolves a static method, e.g. ("com/zobrin/zbrjavalib/ZBRFileSaver",
// "getUserAgent", "()Ljava/lang/String;"). False (and `info.valid` false)
// when it cannot be found.
bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                         const char* signature);

// Calls a resolved method with arguments in signature order. An invalid
// method, or arguments that do not match the signature, call nothing and give
// a Void value (the mismatch is logged).
Value callStaticMethod(const MethodInfo& info, const std::vector<Value>& args);

}  // namespace jni
