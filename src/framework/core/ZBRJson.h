// A small JSON document tree: a parser into typed nodes, typed lookups that throw on a missing or
// mistyped value, tree editing, and a visitor with a printer. Independent of the engine.
// Every node owns its children and destroys them with itself; a Root owns its single top value.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

namespace ZBRJson {

class Visitor;
class Object;
class Array;
class String;
class Number;
class Boolean;

// The numbers getType() returns.
enum Type { kRoot = 0, kObject = 1, kArray = 2, kString = 3, kNumber = 4, kBoolean = 5, kNull = 6 };

// Parse errors, typed getters of a Root and refused links.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

// A missing name or index, or a value of another type than asked for.
class JsonNull : public JsonError {
public:
    explicit JsonNull(const std::string& message) : JsonError(message) {}
};

class Value {
public:
    virtual ~Value();
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    virtual int getType() const = 0;

    // The node itself, typed, when it is of that kind; otherwise they throw JsonNull.
    virtual Boolean* toBoolean();
    virtual Number* toNumber();
    virtual String* toString();
    virtual Array* toArray();
    virtual Object* toObject();
    virtual const Boolean* toBoolean() const;
    virtual const Number* toNumber() const;
    virtual const String* toString() const;
    virtual const Array* toArray() const;
    virtual const Object* toObject() const;

    // Returns false when the visitor asked to stop.
    virtual bool traverse(Visitor& visitor) const = 0;
    // A deep copy owned by the caller.
    virtual Value* clone() const = 0;

    int childCount() const { return m_childCount; }
    const std::string& getNameStr() const { return m_name; }
    void setName(const char* name) { m_name = name ? name : ""; }
    void setName(const std::string& name) { m_name = name; }
    Value* parent() const { return m_parent; }
    Value* previousSibling() const { return m_previous; }
    Value* nextSibling() const { return m_next; }
    Value* firstChild() const { return m_first; }
    bool isNull() const { return getType() == kNull; }

    // Child-list operations. A node given to be linked must be free (no parent, no sibling) and must
    // not hold this node, else JsonError "value is already linked to JSON object" and nothing changes.
    // Appends the node.
    void insertValueInt(Value* node);
    // Inserts the node before `before`, which must be a child of this node (null appends).
    void insertValueBeforeInt(Value* before, Value* node);
    // Puts the node in this node's place in its parent; this node is left free, not destroyed.
    void swapValueInt(Value* node);
    // Unlinks a child without destroying it; a node that is not a child is left alone.
    void removeValueInt(Value* node);

protected:
    Value() = default;
    explicit Value(const std::string& name) : m_name(name) {}

    // Throws unless the node may be linked into this node.
    void checkLinkable(const Value* node) const;
    // Traverses the children in order until one returns false.
    void traverseChildren(Visitor& visitor) const;
    // Appends deep copies of the other node's children, keeping their names when `keepNames`.
    void cloneChildrenFrom(const Value& other, bool keepNames);

private:
    Value* m_parent = nullptr;
    Value* m_first = nullptr;
    Value* m_last = nullptr;
    Value* m_previous = nullptr;
    Value* m_next = nullptr;
    int m_childCount = 0;
    std::string m_name;
};

class Object : public Value {
public:
    Object() = default;
    explicit Object(const std::string& name) : Value(name) {}

    int getType() const override { return kObject; }
    Object* toObject() override { return this; }
    const Object* toObject() const override { return this; }
    bool traverse(Visitor& visitor) const override;
    Object* clone() const override;

    // The first child with that name; throws JsonNull "value not found: <name>".
    Value* getValue(const char* name);
    Object* getObject(const char* name) { return getValue(name)->toObject(); }
    Array* getArray(const char* name) { return getValue(name)->toArray(); }
    String* getString(const char* name) { return getValue(name)->toString(); }
    Number* getNumber(const char* name) { return getValue(name)->toNumber(); }
    Boolean* getBoolean(const char* name) { return getValue(name)->toBoolean(); }

    // Takes ownership of a free node and links it under the name, replacing (in its place) the first
    // member of that name. A null node does nothing; a linked node is refused and stays where it is.
    void linkValue(const char* name, Value* node);
    // As linkValue, and destroys a free node when linking fails.
    void linkValueSafe(const char* name, Value* node);
    // Links a deep copy of the node under the name; returns the copy.
    Value* setValue(const char* name, const Value& node);
    // Destroys the first member of that name, if any.
    void removeValue(const char* name);
    Object* createObject(const char* name);
    Array* createArray(const char* name);
};

class Array : public Value {
public:
    Array() = default;
    explicit Array(const std::string& name) : Value(name) {}

    int getType() const override { return kArray; }
    Array* toArray() override { return this; }
    const Array* toArray() const override { return this; }
    bool traverse(Visitor& visitor) const override;
    Array* clone() const override;

    // The child at the 0-based index (a negative index means the first); throws JsonNull
    // "index out of range".
    Value* getValue(int index);
    Object* getObject(int index) { return getValue(index)->toObject(); }

    // Takes ownership of a free node. Mode 0 appends, mode 1 inserts before the child at the index,
    // any other mode replaces (and destroys) the child at the index.
    void linkValueInt(Value* node, int index, int mode);
    // As linkValueInt, and destroys a free node when linking fails.
    void linkValueSafe(Value* node, int index, int mode);
    // Destroys the child at the index; throws JsonNull "index out of range".
    void removeValue(int index);
};

class String : public Value {
public:
    explicit String(const std::string& value) : m_value(value) {}
    String(const std::string& name, const std::string& value) : Value(name), m_value(value) {}
    // Takes the text over instead of copying it.
    String(const std::string& name, std::string&& value) : Value(name), m_value(std::move(value)) {}

    int getType() const override { return kString; }
    String* toString() override { return this; }
    const String* toString() const override { return this; }
    bool traverse(Visitor& visitor) const override;
    String* clone() const override { return new String(m_value); }

    const char* getValue() const { return m_value.c_str(); }
    const std::string& getValueStr() const { return m_value; }

private:
    std::string m_value;
};

class Number : public Value {
public:
    explicit Number(double value) : m_value(value) {}
    Number(const std::string& name, double value) : Value(name), m_value(value) {}

    int getType() const override { return kNumber; }
    Number* toNumber() override { return this; }
    const Number* toNumber() const override { return this; }
    bool traverse(Visitor& visitor) const override;
    Number* clone() const override { return new Number(m_value); }

    double getValue() const { return m_value; }

private:
    double m_value;
};

class Boolean : public Value {
public:
    explicit Boolean(bool value) : m_value(value) {}
    Boolean(const std::string& name, bool value) : Value(name), m_value(value) {}

    int getType() const override { return kBoolean; }
    Boolean* toBoolean() override { return this; }
    const Boolean* toBoolean() const override { return this; }
    bool traverse(Visitor& visitor) const override;
    Boolean* clone() const override { return new Boolean(m_value); }

    bool getValue() const { return m_value; }

private:
    bool m_value;
};

class Null : public Value {
public:
    Null() = default;
    explicit Null(const std::string& name) : Value(name) {}

    int getType() const override { return kNull; }
    bool traverse(Visitor& visitor) const override;
    Null* clone() const override { return new Null(); }
};

// The document: holds its single top value as its first child.
class Root : public Value {
public:
    // Arrays and objects nested deeper than this are refused by the parser ("nesting too deep"),
    // so hostile text cannot exhaust the stack.
    static constexpr int kMaxDepth = 512;

    Root() = default;
    // Parses the text; throws JsonError on bad text.
    explicit Root(const char* text);

    int getType() const override { return kRoot; }
    bool traverse(Visitor& visitor) const override;
    Root* clone() const override;

    // Replaces the top value with the parsed text; a null text changes nothing. On a parse error
    // the document keeps what was read up to the failure.
    void parse(const char* text);
    // The two readers parse() chooses between, open for comparing them. The fast one takes strict
    // JSON with an array or an object at the top: it replaces the top value as parse() does and
    // returns true, or returns false and leaves the document as it was for a text it does not take.
    // The stepwise one reads any text as parse() does; both give the same tree for a text both take.
    bool parseFast(const char* text);
    void parseStepwise(const char* text);
    // The top value when it is an object, or an array; otherwise (also when empty) throws JsonError.
    Object* getObject();
    Array* getArray();
    // Destroys the top value and makes the free node the top value; a null node does nothing.
    void linkValue(Value* node);
    // The same with a deep copy; returns the copy.
    Value* setValue(const Value& node);
};

// The traversal interface; every operation returns true to go on.
class Visitor {
public:
    virtual ~Visitor() = default;
    // An object or array, before its children.
    virtual bool enter(const Value& node) = 0;
    virtual bool visit(const Value&) { return true; }
    virtual bool visit(const String& node) = 0;
    virtual bool visit(const Number& node) = 0;
    virtual bool visit(const Boolean& node) = 0;
    virtual bool visit(const Null& node) = 0;
    // An object or array, after its children.
    virtual bool exit(const Value& node) = 0;
};

// Writes a tree as JSON text to a stream: compact by default, or pretty with an indent text per
// level and a line-break text. Use as root.traverse(printer).
class Printer : public Visitor {
public:
    explicit Printer(std::ostream& out, bool pretty = false, const std::string& indent = "  ",
                     const std::string& lineBreak = "\n")
        : m_out(out), m_pretty(pretty), m_indent(indent), m_lineBreak(lineBreak) {}

    bool enter(const Value& node) override;
    using Visitor::visit;
    bool visit(const String& node) override;
    bool visit(const Number& node) override;
    bool visit(const Boolean& node) override;
    bool visit(const Null& node) override;
    bool exit(const Value& node) override;

private:
    // The separator, indent and member name that come before any node.
    void writeLead(const Value& node);
    void writeLineBreak();
    void writeIndent();
    void writeEscaped(const std::string& text);

    std::ostream& m_out;
    int m_depth = 0;
    bool m_pretty;
    std::string m_indent;
    std::string m_lineBreak;
};

}  // namespace ZBRJson
