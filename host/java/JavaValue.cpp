/*
 * Builds, reads back, compares and prints the tagged values that scripted methods receive and
 * answer. A map is held as two lists side by side, m_keys and m_items, where entry i of one
 * belongs to entry i of the other. The functions that build a map append to both in the same pass,
 * and the readers and describe count on equal lengths.
 */
#include "java/JavaValue.h"

#include <ostream>
#include <sstream>

namespace jni {

// Entries are taken as they come: a key given twice stays as two entries.
Value::Value(const StringMap& v) : m_type(Type::Map) {
    for (const auto& entry : v) {
        m_keys.push_back(entry.first);
        m_items.emplace_back(entry.second);
    }
}

Value Value::Map(const std::vector<std::pair<std::string, Value>>& entries) {
    Value value;
    value.m_type = Type::Map;
    for (const auto& entry : entries) {
        value.m_keys.push_back(entry.first);
        value.m_items.push_back(entry.second);
    }
    return value;
}

Value Value::List(std::vector<Value> items) {
    Value value;
    value.m_type = Type::List;
    value.m_items = std::move(items);
    return value;
}

// Another type gives an empty result, which only type() tells apart from an empty map.
StringMap Value::asStringMap() const {
    StringMap map;
    if (m_type != Type::Map) return map;
    for (size_t i = 0; i < m_keys.size(); ++i) map.emplace_back(m_keys[i], m_items[i].asString());
    return map;
}

std::vector<std::pair<std::string, Value>> Value::asMap() const {
    std::vector<std::pair<std::string, Value>> map;
    if (m_type != Type::Map) return map;
    for (size_t i = 0; i < m_keys.size(); ++i) map.emplace_back(m_keys[i], m_items[i]);
    return map;
}

// Types must match before contents are looked at, so an Int 5 and a Long 5 differ although both
// keep 5 in m_long. Maps compare in entry order: {a=1, b=2} is not equal to {b=2, a=1}. Nested
// items come back here through the vector comparison.
bool Value::operator==(const Value& other) const {
    if (m_type != other.m_type) return false;
    switch (m_type) {
        case Type::Void:
            return true;
        case Type::Bool:
            return m_bool == other.m_bool;
        case Type::Int:
        case Type::Long:
            return m_long == other.m_long;
        case Type::Double:
            return m_double == other.m_double;
        case Type::String:
            return m_text == other.m_text;
        case Type::StringArray:
            return m_array == other.m_array;
        case Type::Map:
            return m_keys == other.m_keys && m_items == other.m_items;
        case Type::List:
            return m_items == other.m_items;
    }
    return false;
}

// Nested items recurse, and suffix and quotes keep types apart: a map k holding a list of Int 5,
// Long 5 and String 5 prints as {k=(5, 5L, "5")}. Quotes inside a text are not escaped.
std::string Value::describe() const {
    std::ostringstream out;
    switch (m_type) {
        case Type::Void:
            out << "null";
            break;
        case Type::Bool:
            out << (m_bool ? "true" : "false");
            break;
        case Type::Int:
            out << m_long;
            break;
        case Type::Long:
            out << m_long << "L";
            break;
        case Type::Double:
            out << m_double;
            break;
        case Type::String:
            out << '"' << m_text << '"';
            break;
        case Type::StringArray:
            out << "[";
            for (size_t i = 0; i < m_array.size(); ++i) out << (i ? ", " : "") << '"' << m_array[i] << '"';
            out << "]";
            break;
        case Type::Map:
            out << "{";
            for (size_t i = 0; i < m_keys.size(); ++i)
                out << (i ? ", " : "") << m_keys[i] << "=" << m_items[i].describe();
            out << "}";
            break;
        case Type::List:
            out << "(";
            for (size_t i = 0; i < m_items.size(); ++i) out << (i ? ", " : "") << m_items[i].describe();
            out << ")";
            break;
    }
    return out.str();
}

void PrintTo(const Value& value, std::ostream* out) {
    *out << value.describe();
}

}  // namespace jni
