#include "framework/core/ZBRJson.h"

#include <simdjson.h>

#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace ZBRJson {

namespace {

const char kAlreadyLinked[] = "value is already linked to JSON object";
const char kIndexOutOfRange[] = "index out of range";

bool IsFree(const Value* node) {
    return !node->parent() && !node->previousSibling() && !node->nextSibling();
}

// True when `inner` is `node` or lies inside it.
bool Holds(const Value* node, const Value* inner) {
    for (const Value* p = inner; p; p = p->parent()) {
        if (p == node) return true;
    }
    return false;
}

// The "Safe" links own the node once called: a node that was not linked anywhere is destroyed when
// linking fails. A node refused because it belongs to a tree stays with that tree.
void DestroyIfOwned(Value* node, const Value* target) {
    if (node && IsFree(node) && !Holds(node, target)) delete node;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Value

Value::~Value() {
    if (m_parent) m_parent->removeValueInt(this);
    if (!m_first) return;
    // Descendants are taken apart on a work list rather than by recursion, so that destroying a
    // deep tree cannot exhaust the stack. The list is threaded through the nodes' own next links
    // (a node's children are spliced in front when it is taken), so it allocates nothing: a
    // growing list of a large tree would make the heap merge every node freed so far.
    Value* pending = m_first;
    m_first = m_last = nullptr;
    m_childCount = 0;
    while (pending) {
        Value* node = pending;
        if (node->m_first) {
            node->m_last->m_next = node->m_next;
            pending = node->m_first;
            node->m_first = node->m_last = nullptr;
            node->m_childCount = 0;
        } else {
            pending = node->m_next;
        }
        node->m_parent = node->m_previous = node->m_next = nullptr;
        delete node;
    }
}

Boolean* Value::toBoolean() {
    throw JsonNull("value is not a boolean");
}
Number* Value::toNumber() {
    throw JsonNull("value is not a number");
}
String* Value::toString() {
    throw JsonNull("value is not a string");
}
Array* Value::toArray() {
    throw JsonNull("value is not an array");
}
Object* Value::toObject() {
    throw JsonNull("value is not an object");
}
const Boolean* Value::toBoolean() const {
    throw JsonNull("value is not a boolean");
}
const Number* Value::toNumber() const {
    throw JsonNull("value is not a number");
}
const String* Value::toString() const {
    throw JsonNull("value is not a string");
}
const Array* Value::toArray() const {
    throw JsonNull("value is not an array");
}
const Object* Value::toObject() const {
    throw JsonNull("value is not an object");
}

void Value::checkLinkable(const Value* node) const {
    if (!IsFree(node)) throw JsonError(kAlreadyLinked);
    // A free node can only hold this one as the top of this one's tree; linking it would make a cycle.
    if (node == this || (node->m_first && Holds(node, this))) throw JsonError(kAlreadyLinked);
}

void Value::insertValueInt(Value* node) {
    if (!node) return;
    checkLinkable(node);
    node->m_parent = this;
    node->m_previous = m_last;
    if (m_last) {
        m_last->m_next = node;
    } else {
        m_first = node;
    }
    m_last = node;
    ++m_childCount;
}

void Value::insertValueBeforeInt(Value* before, Value* node) {
    if (!node) return;
    if (!before) {
        insertValueInt(node);
        return;
    }
    if (before->m_parent != this) throw JsonError("value is not a child of this node");
    checkLinkable(node);
    node->m_parent = this;
    node->m_next = before;
    node->m_previous = before->m_previous;
    if (before->m_previous) {
        before->m_previous->m_next = node;
    } else {
        m_first = node;
    }
    before->m_previous = node;
    ++m_childCount;
}

void Value::swapValueInt(Value* node) {
    if (!node) return;
    if (!m_parent) throw JsonError("value is not linked to JSON object");
    m_parent->checkLinkable(node);
    node->m_parent = m_parent;
    node->m_previous = m_previous;
    node->m_next = m_next;
    if (m_previous) {
        m_previous->m_next = node;
    } else {
        m_parent->m_first = node;
    }
    if (m_next) {
        m_next->m_previous = node;
    } else {
        m_parent->m_last = node;
    }
    m_parent = m_previous = m_next = nullptr;
}

void Value::removeValueInt(Value* node) {
    if (!node || node->m_parent != this) return;
    if (node->m_previous) {
        node->m_previous->m_next = node->m_next;
    } else {
        m_first = node->m_next;
    }
    if (node->m_next) {
        node->m_next->m_previous = node->m_previous;
    } else {
        m_last = node->m_previous;
    }
    node->m_parent = node->m_previous = node->m_next = nullptr;
    --m_childCount;
}

void Value::traverseChildren(Visitor& visitor) const {
    for (const Value* child = m_first; child; child = child->m_next) {
        if (!child->traverse(visitor)) break;
    }
}

void Value::cloneChildrenFrom(const Value& other, bool keepNames) {
    for (const Value* child = other.m_first; child; child = child->m_next) {
        std::unique_ptr<Value> copy(child->clone());
        if (keepNames) copy->setName(child->m_name);
        insertValueInt(copy.get());
        copy.release();
    }
}

// ---------------------------------------------------------------------------------------------
// Object

bool Object::traverse(Visitor& visitor) const {
    if (visitor.enter(*this)) traverseChildren(visitor);
    return visitor.exit(*this);
}

Object* Object::clone() const {
    std::unique_ptr<Object> copy(new Object());
    copy->cloneChildrenFrom(*this, true);
    return copy.release();
}

Value* Object::getValue(const char* name) {
    const char* key = name ? name : "";
    for (Value* child = firstChild(); child; child = child->nextSibling()) {
        if (child->getNameStr() == key) return child;
    }
    throw JsonNull(std::string("value not found: ") + key);
}

void Object::linkValue(const char* name, Value* node) {
    if (!node) return;
    checkLinkable(node);
    node->setName(name);
    for (Value* child = firstChild(); child; child = child->nextSibling()) {
        if (child->getNameStr() == node->getNameStr()) {
            child->swapValueInt(node);
            delete child;
            return;
        }
    }
    insertValueInt(node);
}

void Object::linkValueSafe(const char* name, Value* node) {
    try {
        linkValue(name, node);
    } catch (...) {
        DestroyIfOwned(node, this);
        throw;
    }
}

Value* Object::setValue(const char* name, const Value& node) {
    std::unique_ptr<Value> copy(node.clone());
    linkValue(name, copy.get());
    return copy.release();
}

void Object::removeValue(const char* name) {
    const char* key = name ? name : "";
    for (Value* child = firstChild(); child; child = child->nextSibling()) {
        if (child->getNameStr() == key) {
            removeValueInt(child);
            delete child;
            return;
        }
    }
}

Object* Object::createObject(const char* name) {
    std::unique_ptr<Object> node(new Object());
    linkValue(name, node.get());
    return node.release();
}

Array* Object::createArray(const char* name) {
    std::unique_ptr<Array> node(new Array());
    linkValue(name, node.get());
    return node.release();
}

// ---------------------------------------------------------------------------------------------
// Array

bool Array::traverse(Visitor& visitor) const {
    if (visitor.enter(*this)) traverseChildren(visitor);
    return visitor.exit(*this);
}

Array* Array::clone() const {
    std::unique_ptr<Array> copy(new Array());
    copy->cloneChildrenFrom(*this, false);
    return copy.release();
}

Value* Array::getValue(int index) {
    Value* child = firstChild();
    for (int i = 0; child && i < index; ++i) child = child->nextSibling();
    if (!child) throw JsonNull(kIndexOutOfRange);
    return child;
}

void Array::linkValueInt(Value* node, int index, int mode) {
    if (!node) return;
    checkLinkable(node);
    if (mode == 0) {
        node->setName("");
        insertValueInt(node);
        return;
    }
    Value* at = getValue(index);
    node->setName("");
    if (mode == 1) {
        insertValueBeforeInt(at, node);
    } else {
        at->swapValueInt(node);
        delete at;
    }
}

void Array::linkValueSafe(Value* node, int index, int mode) {
    try {
        linkValueInt(node, index, mode);
    } catch (...) {
        DestroyIfOwned(node, this);
        throw;
    }
}

void Array::removeValue(int index) {
    Value* at = getValue(index);
    removeValueInt(at);
    delete at;
}

// ---------------------------------------------------------------------------------------------
// Leaves

bool String::traverse(Visitor& visitor) const {
    return visitor.visit(*this);
}
bool Number::traverse(Visitor& visitor) const {
    return visitor.visit(*this);
}
bool Boolean::traverse(Visitor& visitor) const {
    return visitor.visit(*this);
}
bool Null::traverse(Visitor& visitor) const {
    return visitor.visit(*this);
}

// ---------------------------------------------------------------------------------------------
// Parser: recursive descent over the bytes of a NUL-terminated text. Every read stops at the
// terminating NUL, and arrays and objects may nest at most Root::kMaxDepth deep.

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void AppendUtf8(std::string& out, unsigned code) {
    if (code <= 0x7F) {
        out += static_cast<char>(code);
    } else if (code <= 0x7FF) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code > 0xFFFF) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// At a "-" or a digit: reads the number and moves `p` past it; returns null, or the parse error's
// message (with `p` where the fault lies). Digits accumulate into one double mantissa, which is then
// scaled by a power of ten built by repeated squaring. Both readers read numbers here, so they give
// the same value to the last bit.
const char* ReadNumber(const char*& p, double& value) {
    // Past this the mantissa would overflow; further integer digits only raise the power and
    // further fraction digits are dropped, so very long literals do not turn into inf or nan.
    const double kMantissaLimit = 1e300;
    // Far beyond any double's range; keeps the exponent's int from overflowing.
    const int kExponentLimit = 100000;

    double sign = 1.0;
    if (*p == '-') {
        sign = -1.0;
        ++p;
        if (!IsDigit(*p)) {
            value = -0.0;
            return nullptr;
        }
    }
    double mantissa = 0.0;
    long long power = 0;
    if (*p == '0') {
        ++p;
        if (IsDigit(*p)) return "leading zeros are not allowed";
    } else {
        for (; IsDigit(*p); ++p) {
            if (mantissa < kMantissaLimit) {
                mantissa = mantissa * 10.0 + (*p - '0');
            } else if (power < kExponentLimit) {
                ++power;
            }
        }
    }
    if (*p == '.') {
        ++p;
        if (!IsDigit(*p)) return "expected digit after '.'";
        for (; IsDigit(*p); ++p) {
            if (mantissa < kMantissaLimit) {
                mantissa = mantissa * 10.0 + (*p - '0');
                if (power > -kExponentLimit) --power;
            }
        }
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        int exponentSign = 1;
        if (*p == '+' || *p == '-') {
            if (*p == '-') exponentSign = -1;
            ++p;
        }
        if (!IsDigit(*p)) return "expected digit after 'e' or 'E'";
        int exponent = 0;
        for (; IsDigit(*p); ++p) {
            if (exponent < kExponentLimit) exponent = exponent * 10 + (*p - '0');
        }
        power += static_cast<long long>(exponentSign) * exponent;
    }
    // Zero stays zero whatever the exponent (0e400 must not become 0 * inf = nan).
    if (mantissa == 0.0 || power == 0) {
        value = sign * mantissa;
        return nullptr;
    }
    double scale = 1.0;
    double base = 10.0;
    for (unsigned long long n = power < 0 ? -power : power; n != 0; n >>= 1) {
        if (n & 1) scale *= base;
        base *= base;
    }
    value = sign * (power > 0 ? mantissa * scale : mantissa / scale);
    return nullptr;
}

class Parser {
public:
    explicit Parser(const char* text) : m_p(text) {}

    void parseValue(Value* parent, const std::string& name) {
        skipWhiteSpace();
        const char c = *m_p;
        if (c == '"') {
            std::string text = parseString();
            link<String>(parent, name, std::move(text));
        } else if (c == '-' || IsDigit(c)) {
            link<Number>(parent, name, parseNumber());
        } else if (c == '[') {
            parseArray(parent, name);
        } else if (c == '{') {
            parseObject(parent, name);
        } else if (matchWord("true")) {
            link<Boolean>(parent, name, true);
        } else if (matchWord("false")) {
            link<Boolean>(parent, name, false);
        } else if (matchWord("null")) {
            link<Null>(parent, name);
        } else {
            throw JsonError("unexpected character");
        }
    }

private:
    // Nodes are linked as soon as they are made, so a failed parse leaves what was read in the tree.
    template <class T, class... Args>
    T* link(Value* parent, Args&&... args) {
        std::unique_ptr<T> node(new T(std::forward<Args>(args)...));
        parent->insertValueInt(node.get());
        return node.release();
    }

    void skipWhiteSpace() {
        while (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r') ++m_p;
    }

    bool matchWord(const char* word) {
        const size_t length = std::strlen(word);
        if (std::strncmp(m_p, word, length) != 0) return false;
        m_p += length;
        return true;
    }

    void enterNesting() {
        if (++m_depth > Root::kMaxDepth) throw JsonError("nesting too deep");
    }

    void parseArray(Value* parent, const std::string& name) {
        enterNesting();
        Array* array = link<Array>(parent, name);
        ++m_p;
        skipWhiteSpace();
        if (*m_p == ']') {
            ++m_p;
        } else {
            for (;;) {
                parseValue(array, std::string());
                skipWhiteSpace();
                if (*m_p == ',') {
                    ++m_p;
                } else if (*m_p == ']') {
                    ++m_p;
                    break;
                } else {
                    throw JsonError("expected ']' or ',' after array element");
                }
            }
        }
        --m_depth;
    }

    void parseObject(Value* parent, const std::string& name) {
        enterNesting();
        Object* object = link<Object>(parent, name);
        ++m_p;
        skipWhiteSpace();
        if (*m_p == '}') {
            ++m_p;
        } else {
            for (;;) {
                skipWhiteSpace();
                // Checked so that the end of the text is never taken for an opening quote mark.
                if (*m_p != '"') throw JsonError("expected string as object member name");
                std::string memberName = parseString();
                skipWhiteSpace();
                if (*m_p != ':') throw JsonError("expected ':' before object value");
                ++m_p;
                parseValue(object, memberName);
                skipWhiteSpace();
                if (*m_p == ',') {
                    ++m_p;
                } else if (*m_p == '}') {
                    ++m_p;
                    break;
                } else {
                    throw JsonError("expected '}' or ',' after object element");
                }
            }
        }
        --m_depth;
    }

    // At the opening quote mark. A string that is not closed ends at the end of the text.
    std::string parseString() {
        ++m_p;
        std::string out;
        for (;;) {
            const char* run = m_p;
            while (*m_p != '\0' && *m_p != '"' && *m_p != '\\') ++m_p;
            out.append(run, m_p - run);
            if (*m_p == '\0') break;
            if (*m_p == '"') {
                ++m_p;
                break;
            }
            ++m_p;
            const char escaped = *m_p;
            // A backslash as the last byte ends the string, like the end of the text.
            if (escaped == '\0') break;
            ++m_p;
            switch (escaped) {
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    AppendUtf8(out, readUnicodeEscape());
                    break;
                default:
                    out += escaped;
                    break;
            }
        }
        return out;
    }

    // After "\u".
    unsigned readUnicodeEscape() {
        unsigned code = readHex4();
        if (code == 0 || (code >= 0xDC00 && code <= 0xDFFF)) throw JsonError("bad unicode character");
        if (code >= 0xD800 && code <= 0xDBFF) {
            // m_p[1] is read only when m_p[0] is a backslash, so never past the terminating NUL.
            if (m_p[0] != '\\' || m_p[1] != 'u') throw JsonError("expected second unicode surrogate part");
            m_p += 2;
            const unsigned second = readHex4();
            code = (((code << 10) & 0xFFFFF) | (second & 0x3FF)) + 0x10000;
        }
        return code;
    }

    unsigned readHex4() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_p;
            unsigned digit;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                throw JsonError("bad escaped character");
            }
            ++m_p;
            code = code * 16 + digit;
        }
        return code;
    }

    // At a "-" or a digit.
    double parseNumber() {
        double value = 0;
        if (const char* error = ReadNumber(m_p, value)) throw JsonError(error);
        return value;
    }

    const char* m_p;
    int m_depth = 0;
};

// The fast reader: simdjson's on-demand parser finds the structure, checks the UTF-8 and the
// escapes and unescapes the strings; the tree is built as the stepwise reader builds it, numbers
// read from their text by ReadNumber. It takes only texts both read alike: an array or an object at
// the top with nothing but white space after it, no "\u" anywhere (the stepwise reader refuses some
// escapes simdjson takes, such as a lone low surrogate or a NUL), nesting within Root::kMaxDepth.
// Any other text, and any text simdjson refuses, is left to the stepwise reader, which also gives
// the errors and the partial tree of a failed parse.
class FastReader {
public:
    // The top value, owned by the caller; null when the text is not one this reader takes.
    static Value* Read(const char* text) {
        const size_t length = std::strlen(text);
        if (std::strstr(text, "\\u")) return nullptr;
        const char* padded = PaddedCopy(text, length);
        simdjson::ondemand::parser* parser = Parser(length);
        if (!padded || !parser) return nullptr;
        simdjson::ondemand::document document;
        if (parser->iterate(padded, length, length + simdjson::SIMDJSON_PADDING).get(document))
            return nullptr;
        simdjson::ondemand::json_type type;
        if (document.type().get(type)) return nullptr;
        if (type != simdjson::ondemand::json_type::array && type != simdjson::ondemand::json_type::object)
            return nullptr;
        simdjson::ondemand::value top;
        if (document.get_value().get(top)) return nullptr;
        FastReader reader;
        std::unique_ptr<Value> root(reader.read(top, std::string()));
        // Past the end of the tokens there is no location: anything else means text follows.
        const char* rest = nullptr;
        if (!root || !document.current_location().get(rest)) return nullptr;
        return root.release();
    }

private:
    Value* read(simdjson::ondemand::value value, const std::string& name) {
        simdjson::ondemand::json_type type;
        if (value.type().get(type)) return nullptr;
        switch (type) {
            case simdjson::ondemand::json_type::array:
                return readArray(value, name);
            case simdjson::ondemand::json_type::object:
                return readObject(value, name);
            case simdjson::ondemand::json_type::string: {
                std::string_view text;
                if (value.get_string().get(text)) return nullptr;
                return new String(name, std::string(text));
            }
            case simdjson::ondemand::json_type::number: {
                // The token is followed by white space, a comma, a closing bracket or the padding.
                const char* p = value.raw_json_token().data();
                double number = 0;
                if (ReadNumber(p, number)) return nullptr;
                if (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r' && *p != ',' &&
                    *p != ']' && *p != '}')
                    return nullptr;
                return new Number(name, number);
            }
            case simdjson::ondemand::json_type::boolean: {
                bool flag = false;
                if (value.get_bool().get(flag)) return nullptr;
                return new Boolean(name, flag);
            }
            case simdjson::ondemand::json_type::null: {
                bool null = false;
                if (value.is_null().get(null) || !null) return nullptr;
                return new Null(name);
            }
        }
        return nullptr;
    }

    Value* readArray(simdjson::ondemand::value value, const std::string& name) {
        if (++m_depth > Root::kMaxDepth) return nullptr;
        simdjson::ondemand::array source;
        if (value.get_array().get(source)) return nullptr;
        std::unique_ptr<Array> array(new Array(name));
        for (auto element : source) {
            simdjson::ondemand::value item;
            if (element.get(item)) return nullptr;
            Value* node = read(item, m_noName);
            if (!node) return nullptr;
            array->insertValueInt(node);
        }
        --m_depth;
        return array.release();
    }

    Value* readObject(simdjson::ondemand::value value, const std::string& name) {
        if (++m_depth > Root::kMaxDepth) return nullptr;
        simdjson::ondemand::object source;
        if (value.get_object().get(source)) return nullptr;
        std::unique_ptr<Object> object(new Object(name));
        for (auto member : source) {
            std::string_view key;
            if (member.unescaped_key().get(key)) return nullptr;
            m_key.assign(key.data(), key.size());
            simdjson::ondemand::value item;
            if (member.value().get(item)) return nullptr;
            Value* node = read(item, m_key);
            if (!node) return nullptr;
            object->insertValueInt(node);
        }
        --m_depth;
        return object.release();
    }

    // One parser a thread, its buffers grown to the longest text read.
    static simdjson::ondemand::parser* Parser(size_t length) {
        thread_local simdjson::ondemand::parser parser;
        if (parser.capacity() < length && parser.allocate(length) != simdjson::SUCCESS) return nullptr;
        return &parser;
    }

    // The text with the zero bytes simdjson may read past its end, in this thread's buffer kept at
    // the size of the longest text read.
    static const char* PaddedCopy(const char* text, size_t length) {
        thread_local std::unique_ptr<char[]> buffer;
        thread_local size_t capacity = 0;
        if (!buffer || capacity < length) {
            std::unique_ptr<char[]> grown(new (std::nothrow) char[length + simdjson::SIMDJSON_PADDING]);
            if (!grown) return nullptr;
            buffer = std::move(grown);
            capacity = length;
        }
        std::memcpy(buffer.get(), text, length);
        std::memset(buffer.get() + length, 0, simdjson::SIMDJSON_PADDING);
        return buffer.get();
    }

    int m_depth = 0;
    std::string m_key;  // the member name being read, reused
    const std::string m_noName;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Root

Root::Root(const char* text) {
    parse(text);
}

bool Root::traverse(Visitor& visitor) const {
    if (firstChild()) firstChild()->traverse(visitor);
    return true;
}

Root* Root::clone() const {
    std::unique_ptr<Root> copy(new Root());
    copy->cloneChildrenFrom(*this, false);
    return copy.release();
}

void Root::parse(const char* text) {
    if (!text) return;
    if (!parseFast(text)) parseStepwise(text);
}

bool Root::parseFast(const char* text) {
    if (!text) return false;
    std::unique_ptr<Value> top(FastReader::Read(text));
    if (!top) return false;
    while (Value* old = firstChild()) delete old;
    insertValueInt(top.release());
    return true;
}

void Root::parseStepwise(const char* text) {
    if (!text) return;
    while (Value* top = firstChild()) delete top;
    Parser(text).parseValue(this, std::string());
}

Object* Root::getObject() {
    Value* top = firstChild();
    if (!top || top->getType() != kObject) throw JsonError("value is not an object");
    return top->toObject();
}

Array* Root::getArray() {
    Value* top = firstChild();
    if (!top || top->getType() != kArray) throw JsonError("value is not an array");
    return top->toArray();
}

void Root::linkValue(Value* node) {
    if (!node) return;
    checkLinkable(node);
    while (Value* top = firstChild()) delete top;
    node->setName("");
    insertValueInt(node);
}

Value* Root::setValue(const Value& node) {
    std::unique_ptr<Value> copy(node.clone());
    linkValue(copy.get());
    return copy.release();
}

// ---------------------------------------------------------------------------------------------
// Printer

void Printer::writeLineBreak() {
    if (m_pretty) m_out << m_lineBreak;
}

void Printer::writeIndent() {
    if (!m_pretty) return;
    for (int i = 0; i < m_depth; ++i) m_out << m_indent;
}

void Printer::writeEscaped(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    m_out << '"';
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                m_out << "\\\"";
                break;
            case '\\':
                m_out << "\\\\";
                break;
            case '\b':
                m_out << "\\b";
                break;
            case '\t':
                m_out << "\\t";
                break;
            case '\n':
                m_out << "\\n";
                break;
            case '\f':
                m_out << "\\f";
                break;
            case '\r':
                m_out << "\\r";
                break;
            default:
                if (byte < 0x20) {
                    m_out << "\\u00" << kHex[byte >> 4] << kHex[byte & 0xF];
                } else {
                    m_out << c;
                }
                break;
        }
    }
    m_out << '"';
}

void Printer::writeLead(const Value& node) {
    if (node.previousSibling()) {
        m_out << ',';
        writeLineBreak();
    }
    writeIndent();
    const Value* parent = node.parent();
    if (parent && parent->getType() == kObject) {
        writeEscaped(node.getNameStr());
        m_out << (m_pretty ? " : " : ":");
    }
}

bool Printer::enter(const Value& node) {
    writeLead(node);
    m_out << (node.getType() == kArray ? '[' : '{');
    writeLineBreak();
    ++m_depth;
    return true;
}

bool Printer::exit(const Value& node) {
    --m_depth;
    writeLineBreak();
    writeIndent();
    m_out << (node.getType() == kArray ? ']' : '}');
    return true;
}

bool Printer::visit(const String& node) {
    writeLead(node);
    writeEscaped(node.getValueStr());
    return true;
}

bool Printer::visit(const Number& node) {
    writeLead(node);
    // 16 significant digits in the default notation, leaving the caller's stream settings as found.
    const std::ios_base::fmtflags flags = m_out.flags();
    const std::streamsize precision = m_out.precision();
    m_out.unsetf(std::ios_base::floatfield);
    m_out.precision(16);
    m_out << node.getValue();
    m_out.flags(flags);
    m_out.precision(precision);
    return true;
}

bool Printer::visit(const Boolean& node) {
    writeLead(node);
    m_out << (node.getValue() ? "true" : "false");
    return true;
}

bool Printer::visit(const Null& node) {
    writeLead(node);
    m_out << "null";
    return true;
}

}  // namespace ZBRJson
