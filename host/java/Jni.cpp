/*
 * Carries out the Env calls on an in-process heap of shared objects, with handles in place of
 * pointers. A static call goes from FindClass and GetStaticMethodID to one of the CallStatic
 * functions, which checks references and arguments against the id's parsed signature, turns the
 * objects into Values, runs the scripted method and converts its answer. Calls on a HashMap or
 * ArrayList work on the heap objects directly. Each thread has its own environment and local
 * references, which need no lock; the global table, the method ids and the handle counter are
 * shared by the process.
 */
#include "java/Jni.h"

#include "java/JavaSideControl.h"
#include "java/JavaSideRegistry.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

// The stand-in's Java heap: objects are shared between the references that
// reach them; references are numbered handles kept per thread, so a deleted,
// foreign or made-up handle is recognised instead of followed.

namespace jni {

namespace {

const char kString[] = "java/lang/String";
const char kObject[] = "java/lang/Object";
const char kHashMap[] = "java/util/HashMap";
const char kArrayList[] = "java/util/ArrayList";

// One heap object; its kind decides which of the fields mean something. Several references and
// containers may hold the same object, so a put made through one handle is seen through the
// others, and the object goes when its last holder does.
struct JavaObject {
    enum class Kind { Class, String, Array, HashMap, ArrayList };
    Kind kind;
    // Class: the class named; Array: the element class; HashMap, ArrayList:
    // their class. Empty for a string, whose kind says its class: a list of
    // thousands of texts makes no copy of the class name for each.
    std::string name;
    // Filled for strings and empty for the other kinds, so reading it from a non-string gives an
    // empty text.
    std::string text;
    // Array elements or ArrayList items; a null pointer is a Java null.
    std::vector<std::shared_ptr<JavaObject>> items;
    // HashMap pairs in the order they were put, searched from the front with sameKey.
    std::vector<std::pair<std::shared_ptr<JavaObject>, std::shared_ptr<JavaObject>>> entries;
};
using ObjectPtr = std::shared_ptr<JavaObject>;

ObjectPtr makeObject(JavaObject::Kind kind, std::string name = std::string()) {
    auto object = std::make_shared<JavaObject>();
    object->kind = kind;
    object->name = std::move(name);
    return object;
}

ObjectPtr makeString(std::string text) {
    ObjectPtr object = makeObject(JavaObject::Kind::String);
    object->text = std::move(text);
    return object;
}

// These classes are found without a scripted method; other names exist while the registry has a
// method for them.
bool isBuiltInClass(const std::string& name) {
    return name == kString || name == kObject || name == kHashMap || name == kArrayList;
}

// Handles are never reused, so a stale one can never reach a newer object.
std::atomic<uintptr_t> g_nextHandle{0x1000};

// ---- Signatures ----------------------------------------------------------------

enum class Slot { Void, Bool, Int, Long, Float, Double, Object };

// One parameter or result: the slot says which jvalue kind carries it, and the text keeps the full
// descriptor for objectFits.
struct Param {
    Slot slot;
    std::string type;  // for objects: "Ljava/lang/String;", "[Ljava/lang/String;", ...
};

// Splits a signature with one cursor, i, that readType moves on. For "(I[ILjava/lang/String;)V"
// params become Int, Object "[I" and Object "Ljava/lang/String;", and the result is Void. On
// false, params may hold the types read so far, so go by the returned flag.
bool parseSignature(const std::string& signature, std::vector<Param>* params, Param* result) {
    if (signature.empty() || signature[0] != '(') return false;
    size_t i = 1;
    auto readType = [&signature, &i](Param* out) {
        size_t start = i;
        while (i < signature.size() && signature[i] == '[') ++i;
        if (i >= signature.size()) return false;
        char c = signature[i];
        if (c == 'L') {
            // An object type runs to its semicolon, which stays part of the text; without one the
            // signature is refused.
            size_t end = signature.find(';', i);
            if (end == std::string::npos) return false;
            i = end + 1;
        } else {
            ++i;
        }
        out->type = signature.substr(start, i - start);
        // An array type has at least two characters, so "[I" counts as an object although its last
        // letter is that of an int.
        if (out->type.size() > 1 || c == 'L') {
            out->slot = Slot::Object;
            return true;
        }
        switch (c) {
            case 'Z':
                out->slot = Slot::Bool;
                return true;
            // The narrower integer types share the int slot, so kindFits asks for a jvalue of kind
            // Int for them too.
            case 'B':
            case 'C':
            case 'S':
            case 'I':
                out->slot = Slot::Int;
                return true;
            case 'J':
                out->slot = Slot::Long;
                return true;
            case 'F':
                out->slot = Slot::Float;
                return true;
            case 'D':
                out->slot = Slot::Double;
                return true;
            case 'V':
                out->slot = Slot::Void;
                return true;
        }
        return false;
    };
    while (i < signature.size() && signature[i] != ')') {
        Param param;
        if (!readType(&param) || param.slot == Slot::Void) return false;
        params->push_back(param);
    }
    if (i >= signature.size()) return false;
    ++i;
    // Text after the result makes the signature invalid: "()VI" leaves i at 3 of 4 characters.
    if (!readType(result) || i != signature.size()) return false;
    return true;
}

// A method's signature as read when its id was made.
struct ParsedSignature {
    // Set once by the id's constructor; while false, params and result may be half read.
    bool valid = false;
    std::vector<Param> params;
    Param result{Slot::Void, std::string()};
};

}  // namespace

// Ids live for the process and their signatures never change: each is read
// once, when the id is made, and read from the id without a lock.
struct _jmethodID {
    _jmethodID(std::string cls, std::string method, std::string sig, bool staticMethod)
        : className(std::move(cls)),
          name(std::move(method)),
          signature(std::move(sig)),
          isStatic(staticMethod) {
        // Parses the member, since the parameter sig has already been moved from. This ends before
        // internMethod hands the id out, so threads that receive the id see it finished.
        parsed.valid = parseSignature(signature, &parsed.params, &parsed.result);
    }
    const std::string className;
    const std::string name;
    const std::string signature;
    const bool isStatic;
    ParsedSignature parsed;
    // Guarded by the registry's lock.
    mutable registry::CallSlot call;
};

namespace {

// Method ids live as long as the process, as they do while a class is loaded.
const _jmethodID* internMethod(const std::string& className, const std::string& name,
                               const std::string& signature, bool isStatic) {
    static std::mutex lock;
    // Allocated once and not freed, so ids stay usable while the process shuts down.
    static auto* ids =
        new std::map<std::tuple<std::string, std::string, std::string, bool>, std::unique_ptr<_jmethodID>>();
    std::lock_guard<std::mutex> guard(lock);
    // One id per class, name, signature and kind: looking the same method up again gives the same
    // pointer, and with it the same call slot. The first look-up makes an empty entry here, which
    // the next line fills.
    auto& slot = (*ids)[std::make_tuple(className, name, signature, isStatic)];
    if (!slot) slot.reset(new _jmethodID(className, name, signature, isStatic));
    return slot.get();
}

// The match is exact, with no widening: a jvalue of kind Int does not fit a long parameter.
bool kindFits(Slot slot, jvalue::Kind kind) {
    switch (slot) {
        case Slot::Bool:
            return kind == jvalue::Kind::Bool;
        case Slot::Int:
            return kind == jvalue::Kind::Int;
        case Slot::Long:
            return kind == jvalue::Kind::Long;
        case Slot::Float:
            return kind == jvalue::Kind::Float;
        case Slot::Double:
            return kind == jvalue::Kind::Double;
        case Slot::Object:
            return kind == jvalue::Kind::Object;
        case Slot::Void:
            return false;
    }
    return false;
}

// Whether a (non-null) object may stand where the signature names the type.
bool objectFits(const std::string& type, const JavaObject& object) {
    if (type == "Ljava/lang/String;") return object.kind == JavaObject::Kind::String;
    if (type == "[Ljava/lang/String;")
        return object.kind == JavaObject::Kind::Array && object.name == kString;
    if (type == "Ljava/util/HashMap;" || type == "Ljava/util/Map;")
        return object.kind == JavaObject::Kind::HashMap;
    if (type == "Ljava/util/ArrayList;" || type == "Ljava/util/List;")
        return object.kind == JavaObject::Kind::ArrayList;
    // The parser gives no empty type, so the first character exists. Arrays other than string
    // arrays are accepted by kind alone, without a look at their element class.
    if (type[0] == '[') return object.kind == JavaObject::Kind::Array;
    // java/lang/Object and the app's own classes, which the stand-in does not model.
    return true;
}

// ---- Conversions between objects and values --------------------------------------

Value toValue(const ObjectPtr& object) {
    // A null reference becomes Void, also inside maps and lists, whose values come back through
    // this function.
    if (!object) return Value();
    switch (object->kind) {
        case JavaObject::Kind::String:
            return Value(object->text);
        case JavaObject::Kind::Array: {
            StringArray texts;
            // A null element reads as an empty text, so a script cannot tell the two apart in an
            // array.
            for (const ObjectPtr& item : object->items) texts.push_back(item ? item->text : std::string());
            return Value(texts);
        }
        case JavaObject::Kind::HashMap: {
            std::vector<std::pair<std::string, Value>> entries;
            for (const auto& entry : object->entries) {
                entries.emplace_back(entry.first ? entry.first->text : std::string(), toValue(entry.second));
            }
            return Value::Map(entries);
        }
        case JavaObject::Kind::ArrayList: {
            std::vector<Value> items;
            for (const ObjectPtr& item : object->items) items.push_back(toValue(item));
            return Value::List(items);
        }
        case JavaObject::Kind::Class:
            // A class passed as an argument reaches the script as the text of its name.
            return Value(object->name);
    }
    return Value();
}

// False when the value has no Java object form (a number where an object is due).
// The value's texts move into the objects.
bool toObject(Value&& value, ObjectPtr* out) {
    // Cleared first and filled as the last step of a case, so a failure leaves null here.
    out->reset();
    switch (value.type()) {
        case Value::Type::Void:
            return true;
        case Value::Type::String:
            *out = makeString(std::move(value).asString());
            return true;
        case Value::Type::StringArray: {
            ObjectPtr array = makeObject(JavaObject::Kind::Array, kString);
            StringArray texts = std::move(value).asStringArray();
            array->items.reserve(texts.size());
            for (std::string& text : texts) array->items.push_back(makeString(std::move(text)));
            *out = array;
            return true;
        }
        case Value::Type::Map: {
            ObjectPtr map = makeObject(JavaObject::Kind::HashMap, kHashMap);
            // asMap returns a copy, as asList does below, so the moves empty that copy and not the
            // value's own items.
            for (auto& entry : value.asMap()) {
                ObjectPtr item;
                if (!toObject(std::move(entry.second), &item)) return false;
                map->entries.emplace_back(makeString(std::move(entry.first)), item);
            }
            *out = map;
            return true;
        }
        case Value::Type::List: {
            ObjectPtr list = makeObject(JavaObject::Kind::ArrayList, kArrayList);
            for (Value& item : value.asList()) {
                ObjectPtr object;
                // One item without an object form fails the whole container: the list ("a", 3) is
                // refused at 3 and the half-built list is dropped.
                if (!toObject(std::move(item), &object)) return false;
                list->items.push_back(object);
            }
            *out = list;
            return true;
        }
        default:
            // Bool, Int, Long and Double end here, also as items of a map or list: nothing is
            // boxed.
            return false;
    }
}

// Key equality of the map: the same object, which covers two nulls, or two strings of equal text.
// Two separately made "id" strings are one key; two lists of equal content are two.
bool sameKey(const ObjectPtr& a, const ObjectPtr& b) {
    if (a == b) return true;
    return a && b && a->kind == JavaObject::Kind::String && b->kind == JavaObject::Kind::String &&
           a->text == b->text;
}

// Global references: one table for the process, guarded by its own lock.
struct GlobalReferences {
    std::mutex lock;
    std::map<uintptr_t, ObjectPtr> objects;
};

// Built on first use and kept until the process ends, so no destructor runs while another thread
// still looks a handle up.
GlobalReferences& globals() {
    static auto* table = new GlobalReferences();
    return *table;
}

// The shared pointer is copied under the lock, so the object outlives a DeleteGlobalRef that
// another thread makes right after.
bool findGlobal(jobject ref, ObjectPtr* out) {
    GlobalReferences& table = globals();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.objects.find(reinterpret_cast<uintptr_t>(ref));
    if (found == table.objects.end()) return false;
    *out = found->second;
    return true;
}

// One thread's local references in the order they were made, which is the
// order of their handles (handles only grow): a new one goes at the end, one
// is found by halving, and a native frame's are the tail. Most references
// live briefly, so the one looked for or deleted is mostly the last.
class LocalTable {
public:
    struct Local {
        uintptr_t handle;
        ObjectPtr object;
    };
    // Room for the full limit is taken at once; as State::add refuses more, the vector does not
    // grow and move its entries later.
    LocalTable() { m_locals.reserve(hosttest::kLocalReferenceLimit); }
    size_t size() const { return m_locals.size(); }
    void add(uintptr_t handle, ObjectPtr object) { m_locals.push_back({handle, std::move(object)}); }
    // Null when the handle is not held. The pointer looks into the vector and may go stale with
    // the next erase, so resolve copies the object at once.
    const ObjectPtr* find(uintptr_t handle) const {
        auto found = position(handle);
        return found != m_locals.end() && found->handle == handle ? &found->object : nullptr;
    }
    bool erase(uintptr_t handle) {
        auto found = position(handle);
        if (found == m_locals.end() || found->handle != handle) return false;
        // Closes the gap and keeps the rising order that the halving search relies on.
        m_locals.erase(found);
        return true;
    }
    // Every reference made from the mark on.
    void eraseFrom(uintptr_t mark) {
        // Finds the first handle not below the mark and cuts there: with 0x1000, 0x1020 and 0x1050
        // held and a mark of 0x1020, the first stays and the other two go.
        auto first =
            std::lower_bound(m_locals.begin(), m_locals.end(), mark,
                             [](const Local& local, uintptr_t handle) { return local.handle < handle; });
        m_locals.erase(first, m_locals.end());
    }

private:
    // Gives the first entry whose handle is not below the one asked for, which may be another
    // handle or the end, so callers compare. With 0x1000 and 0x1020 held, asking for 0x1010 lands
    // on 0x1020. Such gaps are normal, as other threads and global references draw from the same
    // counter.
    std::vector<Local>::const_iterator position(uintptr_t handle) const {
        if (!m_locals.empty() && m_locals.back().handle == handle) return m_locals.end() - 1;
        return std::lower_bound(m_locals.begin(), m_locals.end(), handle,
                                [](const Local& local, uintptr_t value) { return local.handle < value; });
    }
    std::vector<Local> m_locals;
};

}  // namespace

// ---- The environment ------------------------------------------------------------

struct Env::State {
    LocalTable locals;
    // Highest count of live local references since the last reset; add raises it and deletions
    // leave it alone.
    size_t peak = 0;
    // The copies GetStringUTFChars handed out and not yet released; mostly one at a time.
    std::vector<std::unique_ptr<char[]>> chars;

    // Gives an object a new local handle. A null object gives a null reference and takes no place
    // in the table.
    jobject add(ObjectPtr object) {
        if (!object) return nullptr;
        // Checked before a handle is drawn: with 512 held the next one fails, and the caller
        // receives null just as for a Java null.
        if (locals.size() >= hosttest::kLocalReferenceLimit) {
            registry::reportOverflow();
            return nullptr;
        }
        // Handles of the process run 0x1000, 0x1010, 0x1020 and so on. The atomic step keeps them
        // unique across threads and across local and global references, so one number is not found
        // in two tables.
        uintptr_t handle = g_nextHandle.fetch_add(0x10);
        locals.add(handle, std::move(object));
        peak = std::max(peak, locals.size());
        return reinterpret_cast<jobject>(handle);
    }

    // False (and a misuse) for a reference this thread does not hold.
    bool resolve(jobject ref, ObjectPtr* out, const char* use) {
        out->reset();
        // Null is a valid reference here: true with an empty object. Callers that need an object
        // test for it or use resolveKind.
        if (!ref) return true;
        if (const ObjectPtr* found = locals.find(reinterpret_cast<uintptr_t>(ref))) {
            *out = *found;
            return true;
        }
        // Asked second because it takes a lock, which a local reference spares.
        if (findGlobal(ref, out)) return true;
        registry::reportMisuse("%s: a deleted or foreign reference", use);
        return false;
    }

    // Stricter than resolve: a null reference counts as a misuse too.
    bool resolveKind(jobject ref, JavaObject::Kind kind, ObjectPtr* out, const char* use) {
        if (!resolve(ref, out, use)) return false;
        if (!*out || (*out)->kind != kind) {
            registry::reportMisuse("%s: not an object of the expected kind", use);
            return false;
        }
        return true;
    }

    // Checks the arguments against the signature and collects their objects.
    bool checkArgs(const _jmethodID* method, const std::vector<Param>& params,
                   const std::vector<jvalue>& args, std::vector<ObjectPtr>* objects) {
        if (params.size() != args.size()) {
            registry::reportMisuse("arguments do not match %s.%s %s", method->className.c_str(),
                                   method->name.c_str(), method->signature.c_str());
            return false;
        }
        // Stays empty when no parameter is an object. Otherwise index i belongs to argument i: for
        // parameters (ILjava/lang/String;) the text is at 1 and place 0 stays null.
        objects->clear();
        for (size_t i = 0; i < args.size(); ++i) {
            if (!kindFits(params[i].slot, args[i].kind())) {
                registry::reportMisuse("arguments do not match %s.%s %s", method->className.c_str(),
                                       method->name.c_str(), method->signature.c_str());
                return false;
            }
            if (params[i].slot != Slot::Object) continue;
            // One slot per argument, made only for a call that passes objects.
            if (objects->empty()) objects->resize(args.size());
            if (!resolve(args[i].l, &(*objects)[i], "argument")) return false;
            if ((*objects)[i] && !objectFits(params[i].type, *(*objects)[i])) {
                registry::reportMisuse("arguments do not match %s.%s %s", method->className.c_str(),
                                       method->name.c_str(), method->signature.c_str());
                return false;
            }
        }
        return true;
    }

    // Runs a static method of the scripted Java side. False when nothing was called.
    bool callStatic(jclass cls, jmethodID method, Slot form, const std::vector<jvalue>& args, Value* answer) {
        // The checks up to takeForCall come first, so a call refused by them leaves no record and
        // runs nothing.
        if (!method || !method->isStatic) {
            registry::reportMisuse("static call without a static method id");
            return false;
        }
        ObjectPtr classObject;
        if (!resolveKind(cls, JavaObject::Kind::Class, &classObject, "static call")) return false;
        // Names are compared, not objects, as FindClass makes a new class object for each
        // successful call.
        if (classObject->name != method->className) {
            registry::reportMisuse("%s.%s called on class %s", method->className.c_str(),
                                   method->name.c_str(), classObject->name.c_str());
            return false;
        }
        const ParsedSignature& parsed = method->parsed;
        if (!parsed.valid) return false;
        const std::vector<Param>& params = parsed.params;
        const Param& result = parsed.result;
        // The form is the result slot of the calling function: a method whose signature ends in )Z
        // is refused when called through the int form.
        if (result.slot != form) {
            registry::reportMisuse("call form does not match the result of %s.%s %s",
                                   method->className.c_str(), method->name.c_str(),
                                   method->signature.c_str());
            return false;
        }
        std::vector<ObjectPtr> objects;
        if (!checkArgs(method, params, args, &objects)) return false;
        std::vector<Value> values;
        values.reserve(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            switch (params[i].slot) {
                case Slot::Bool:
                    values.emplace_back(args[i].z);
                    break;
                case Slot::Int:
                    values.emplace_back(static_cast<int>(args[i].i));
                    break;
                case Slot::Long:
                    values.emplace_back(static_cast<long long>(args[i].j));
                    break;
                case Slot::Float:
                    values.emplace_back(static_cast<double>(args[i].f));
                    break;
                case Slot::Double:
                    values.emplace_back(args[i].d);
                    break;
                default:
                    // Objects. A Void slot cannot occur, as the parser refuses void among the
                    // parameters.
                    values.push_back(toValue(objects[i]));
            }
        }
        // Holding the method by shared pointer keeps it alive while it runs, even if it removes or
        // replaces itself. An empty function counts as a Void answer.
        std::shared_ptr<const hosttest::StaticMethod> function;
        // Removed since it was resolved: the call goes nowhere.
        if (!registry::takeForCall(method->className, method->name, method->signature, &method->call, values,
                                   &function))
            return false;
        // The method may itself reach the Java side again.
        *answer = function && *function ? (*function)(values) : Value();
        return true;
    }

    // Unlike the argument checks, this reports after the method has run and been recorded. The
    // primitive callers still return what the Value reader gives, which is false or 0 for a wrong
    // type.
    void answerMisfit(jmethodID method) {
        registry::reportMisuse("the answer of %s.%s does not fit %s", method->className.c_str(),
                               method->name.c_str(), method->signature.c_str());
    }
};

Env::Env() : m_state(new State()) {}
Env::~Env() = default;

// One environment per thread, made on first use and destroyed with the thread, along with the
// local references it still holds. A local reference handed to another thread is unknown there; it
// has to be made global first.
Env* getEnv() {
    thread_local std::unique_ptr<Env> env(new Env());
    return env.get();
}

// A successful call makes a fresh class object and a new local reference, so a loop of look-ups
// has to delete them or end a frame before the limit is reached.
jclass Env::FindClass(const char* name) {
    if (!name) return nullptr;
    if (!isBuiltInClass(name) && !registry::classExists(name)) return nullptr;
    return m_state->add(makeObject(JavaObject::Kind::Class, name));
}

// An id is given for a method that exists at this moment. If the method is removed later the
// pointer stays valid, and takeForCall turns the call down.
jmethodID Env::GetStaticMethodID(jclass cls, const char* name, const char* signature) {
    ObjectPtr classObject;
    if (!name || !signature) return nullptr;
    if (!m_state->resolveKind(cls, JavaObject::Kind::Class, &classObject, "GetStaticMethodID"))
        return nullptr;
    if (!registry::lookUpStaticMethod(classObject->name, name, signature)) return nullptr;
    return internMethod(classObject->name, name, signature, true);
}

// Instance ids come from the fixed set below and not from the registry. The instance call
// functions rely on this: they tell methods apart by result form and name, so a new entry in the
// set needs a branch there as well.
jmethodID Env::GetMethodID(jclass cls, const char* name, const char* signature) {
    ObjectPtr classObject;
    if (!name || !signature) return nullptr;
    if (!m_state->resolveKind(cls, JavaObject::Kind::Class, &classObject, "GetMethodID")) return nullptr;
    static const std::set<std::tuple<std::string, std::string, std::string>> kLibraryMethods = {
        {kHashMap, "<init>", "()V"},
        {kHashMap, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;"},
        {kHashMap, "get", "(Ljava/lang/Object;)Ljava/lang/Object;"},
        {kHashMap, "size", "()I"},
        {kArrayList, "<init>", "()V"},
        {kArrayList, "add", "(Ljava/lang/Object;)Z"},
        {kArrayList, "size", "()I"},
    };
    if (kLibraryMethods.count(
            std::make_tuple(classObject->name, std::string(name), std::string(signature))) == 0)
        return nullptr;
    return internMethod(classObject->name, name, signature, false);
}

// The answer is dropped, so a script may return a value for a void signature without a misfit
// being reported.
void Env::CallStaticVoidMethodA(jclass cls, jmethodID method, const std::vector<jvalue>& args) {
    Value answer;
    m_state->callStatic(cls, method, Slot::Void, args, &answer);
}

// False may mean a refused call, a Void answer, a wrong type or a real false; a wrong type is
// reported here.
jboolean Env::CallStaticBooleanMethodA(jclass cls, jmethodID method, const std::vector<jvalue>& args) {
    Value answer;
    if (!m_state->callStatic(cls, method, Slot::Bool, args, &answer)) return false;
    if (answer.type() != Value::Type::Bool && !answer.isVoid()) m_state->answerMisfit(method);
    return answer.asBool();
}

// A Long answer is not narrowed: it is reported as a misfit and gives 0.
jint Env::CallStaticIntMethodA(jclass cls, jmethodID method, const std::vector<jvalue>& args) {
    Value answer;
    if (!m_state->callStatic(cls, method, Slot::Int, args, &answer)) return 0;
    if (answer.type() != Value::Type::Int && !answer.isVoid()) m_state->answerMisfit(method);
    return answer.asInt();
}

// An Int answer is widened, so a script may answer 5 for a long method; a Double is reported and
// gives 0.
jlong Env::CallStaticLongMethodA(jclass cls, jmethodID method, const std::vector<jvalue>& args) {
    Value answer;
    if (!m_state->callStatic(cls, method, Slot::Long, args, &answer)) return 0;
    if (answer.type() != Value::Type::Long && answer.type() != Value::Type::Int && !answer.isVoid())
        m_state->answerMisfit(method);
    return answer.asLong();
}

// The answer passes two checks: toObject refuses numbers and booleans, and objectFits refuses an
// object of the wrong type, such as a list where the signature ends in Ljava/lang/String;. A Void
// answer passes both and returns null without a report.
jobject Env::CallStaticObjectMethodA(jclass cls, jmethodID method, const std::vector<jvalue>& args) {
    Value answer;
    if (!m_state->callStatic(cls, method, Slot::Object, args, &answer)) return nullptr;
    ObjectPtr object;
    if (!toObject(std::move(answer), &object)) {
        m_state->answerMisfit(method);
        return nullptr;
    }
    if (object && !objectFits(method->parsed.result.type, *object)) {
        m_state->answerMisfit(method);
        return nullptr;
    }
    return m_state->add(object);
}

namespace {

// A library method call on an instance: checks and collects the arguments.
bool prepareInstanceCall(Env::State* state, jobject target, jmethodID method, Slot form,
                         const std::vector<jvalue>& args, ObjectPtr* self, std::vector<ObjectPtr>* objects) {
    // Checks run in the order id, target, form, arguments. The parsed flag is not asked, as
    // instance signatures come from the set in GetMethodID, whose entries parse.
    if (!method || method->isStatic) {
        registry::reportMisuse("instance call without an instance method id");
        return false;
    }
    if (!state->resolve(target, self, "instance call")) return false;
    // A null target is refused, and so is a string, whose name is empty and matches no method's
    // class.
    if (!*self || (*self)->name != method->className) {
        registry::reportMisuse("%s.%s called on another object", method->className.c_str(),
                               method->name.c_str());
        return false;
    }
    const ParsedSignature& parsed = method->parsed;
    if (parsed.result.slot != form) {
        registry::reportMisuse("call form does not match the result of %s.%s", method->className.c_str(),
                               method->name.c_str());
        return false;
    }
    return state->checkArgs(method, parsed.params, args, objects);
}

}  // namespace

jobject Env::NewObjectA(jclass cls, jmethodID constructor, const std::vector<jvalue>& args) {
    ObjectPtr classObject;
    if (!m_state->resolveKind(cls, JavaObject::Kind::Class, &classObject, "NewObject")) return nullptr;
    if (!constructor || constructor->isStatic || constructor->name != "<init>" ||
        constructor->className != classObject->name || !args.empty()) {
        registry::reportMisuse("NewObject: not a constructor of %s", classObject->name.c_str());
        return nullptr;
    }
    // GetMethodID knows constructors for HashMap and ArrayList alone, so what is not the first is
    // the second.
    JavaObject::Kind kind =
        classObject->name == kHashMap ? JavaObject::Kind::HashMap : JavaObject::Kind::ArrayList;
    return m_state->add(makeObject(kind, classObject->name));
}

jobject Env::CallObjectMethodA(jobject object, jmethodID method, const std::vector<jvalue>& args) {
    ObjectPtr self;
    std::vector<ObjectPtr> objects;
    if (!prepareInstanceCall(m_state.get(), object, method, Slot::Object, args, &self, &objects))
        return nullptr;
    // put and get are the two instance methods with an object result. checkArgs has demanded the
    // right count and made a place for each argument, so the indexes used below exist.
    if (method->name == "put") {
        for (auto& entry : self->entries) {
            if (sameKey(entry.first, objects[0])) {
                // The old value is held before it is overwritten and then returned under a new
                // local reference, which takes a place in the table even if the caller ignores it.
                ObjectPtr previous = entry.second;
                entry.second = objects[1];
                return m_state->add(previous);
            }
        }
        // A new key goes to the end, and null tells that it had no earlier value.
        self->entries.emplace_back(objects[0], objects[1]);
        return nullptr;
    }
    // get
    for (auto& entry : self->entries) {
        // A stored null and an absent key both answer null.
        if (sameKey(entry.first, objects[0])) return m_state->add(entry.second);
    }
    return nullptr;
}

jboolean Env::CallBooleanMethodA(jobject object, jmethodID method, const std::vector<jvalue>& args) {
    ObjectPtr self;
    std::vector<ObjectPtr> objects;
    if (!prepareInstanceCall(m_state.get(), object, method, Slot::Bool, args, &self, &objects)) return false;
    // The one boolean instance method in the set, so its name is not asked. A null item is stored
    // and counts toward the size.
    self->items.push_back(objects[0]);  // add
    return true;
}

jint Env::CallIntMethodA(jobject object, jmethodID method, const std::vector<jvalue>& args) {
    ObjectPtr self;
    std::vector<ObjectPtr> objects;
    if (!prepareInstanceCall(m_state.get(), object, method, Slot::Int, args, &self, &objects)) return 0;
    // size is the one int method in the set; the kind picks the field that holds the contents.
    return static_cast<jint>(self->kind == JavaObject::Kind::HashMap ? self->entries.size()
                                                                     : self->items.size());
}

// Copies the bytes up to the first zero byte, so the caller's buffer may go right after the call.
jstring Env::NewStringUTF(const char* bytes) {
    if (!bytes) return nullptr;
    return m_state->add(makeString(bytes));
}

// Hands out a copy that outlives the string's reference and lives until it is released through the
// same environment. A null string gives null without a misuse, unlike in GetStringUTFLength.
const char* Env::GetStringUTFChars(jstring string, jboolean* isCopy) {
    ObjectPtr object;
    if (isCopy) *isCopy = true;
    if (!string) return nullptr;
    if (!m_state->resolveKind(string, JavaObject::Kind::String, &object, "GetStringUTFChars")) return nullptr;
    std::unique_ptr<char[]> copy(new char[object->text.size() + 1]);
    // One byte more than the text, for the terminator: "abc" copies 4 bytes.
    memcpy(copy.get(), object->text.c_str(), object->text.size() + 1);
    const char* chars = copy.get();
    // The vector may move its pointers when it grows, but the bytes stay where they are, so the
    // returned address remains good.
    m_state->chars.push_back(std::move(copy));
    return chars;
}

// The copy is found by its address alone; the string argument is not looked at.
void Env::ReleaseStringUTFChars(jstring, const char* chars) {
    auto& taken = m_state->chars;
    // The latest taken is mostly the one given back.
    for (auto copy = taken.rbegin(); copy != taken.rend(); ++copy) {
        if (copy->get() == chars) {
            // The base of a reverse iterator lies one element further on, so the iterator is
            // stepped before it is converted: for the last of three copies the base is 3, and
            // after the step it is 2, the copy's own index.
            taken.erase(std::next(copy).base());
            return;
        }
    }
    registry::reportMisuse("ReleaseStringUTFChars of bytes not taken");
}

jsize Env::GetStringUTFLength(jstring string) {
    ObjectPtr object;
    if (!m_state->resolveKind(string, JavaObject::Kind::String, &object, "GetStringUTFLength")) return 0;
    return static_cast<jsize>(object->text.size());
}

jobjectArray Env::NewObjectArray(jsize length, jclass elementClass, jobject initial) {
    ObjectPtr classObject, first;
    if (!m_state->resolveKind(elementClass, JavaObject::Kind::Class, &classObject, "NewObjectArray"))
        return nullptr;
    if (!m_state->resolve(initial, &first, "NewObjectArray")) return nullptr;
    if (length < 0) {
        registry::reportMisuse("NewObjectArray of negative length");
        return nullptr;
    }
    ObjectPtr array = makeObject(JavaObject::Kind::Array, classObject->name);
    // The places share one object, not copies of it; with a null initial reference they start as
    // null.
    array->items.assign(static_cast<size_t>(length), first);
    return m_state->add(array);
}

jsize Env::GetArrayLength(jobjectArray array) {
    ObjectPtr object;
    if (!m_state->resolveKind(array, JavaObject::Kind::Array, &object, "GetArrayLength")) return 0;
    return static_cast<jsize>(object->items.size());
}

// Reading a non-null element takes a new local reference, so a loop over a long array has to
// delete them as it goes: 600 texts read without that would pass the limit of 512.
jobject Env::GetObjectArrayElement(jobjectArray array, jsize index) {
    ObjectPtr object;
    if (!m_state->resolveKind(array, JavaObject::Kind::Array, &object, "GetObjectArrayElement"))
        return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= object->items.size()) {
        registry::reportMisuse("GetObjectArrayElement: index %d out of range", index);
        return nullptr;
    }
    return m_state->add(object->items[static_cast<size_t>(index)]);
}

// The checks come before the store, so a refused call leaves the array as it was. Null is accepted
// as a value.
void Env::SetObjectArrayElement(jobjectArray array, jsize index, jobject value) {
    ObjectPtr object, element;
    if (!m_state->resolveKind(array, JavaObject::Kind::Array, &object, "SetObjectArrayElement")) return;
    if (!m_state->resolve(value, &element, "SetObjectArrayElement")) return;
    if (index < 0 || static_cast<size_t>(index) >= object->items.size()) {
        registry::reportMisuse("SetObjectArrayElement: index %d out of range", index);
        return;
    }
    // Keeps other objects out of a string array, where toValue would read them as empty texts.
    if (element && object->name == kString && element->kind != JavaObject::Kind::String) {
        registry::reportMisuse("SetObjectArrayElement: not a string");
        return;
    }
    object->items[static_cast<size_t>(index)] = element;
}

// Looks in this thread's table alone, so passing a global reference or one of another thread
// counts as a misuse.
void Env::DeleteLocalRef(jobject ref) {
    if (!ref) return;
    if (!m_state->locals.erase(reinterpret_cast<uintptr_t>(ref)))
        registry::reportMisuse("DeleteLocalRef: a deleted or foreign reference");
}

jobject Env::NewGlobalRef(jobject ref) {
    ObjectPtr object;
    // resolve accepts null, hence the tests around it. The source may be a local or a global
    // reference.
    if (!ref || !m_state->resolve(ref, &object, "NewGlobalRef") || !object) return nullptr;
    uintptr_t handle = g_nextHandle.fetch_add(0x10);
    GlobalReferences& table = globals();
    std::lock_guard<std::mutex> guard(table.lock);
    // The table shares the object with the source reference, so it stays alive after the local one
    // is deleted or its frame ends.
    table.objects.emplace(handle, std::move(object));
    return reinterpret_cast<jobject>(handle);
}

void Env::DeleteGlobalRef(jobject ref) {
    if (!ref) return;
    GlobalReferences& table = globals();
    size_t erased = 0;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        erased = table.objects.erase(reinterpret_cast<uintptr_t>(ref));
    }
    // Reported once the table's lock is released, so the registry's lock is not taken under it.
    if (erased == 0) registry::reportMisuse("DeleteGlobalRef: not a live global reference");
}

// On success the caller holds info.classID, a local reference it has to delete or leave to a
// frame. On failure info is left in its default state and no reference is kept.
bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                         const char* signature) {
    info = MethodInfo();
    if (!className || !methodName || !signature) return false;
    Env* env = getEnv();
    jclass cls = env->FindClass(className);
    if (!cls) return false;
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        // Without this, repeated probes for a missing method would fill the thread's table with
        // class references.
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

// ---- Accounting hooks -----------------------------------------------------------------

namespace hosttest {

// Counts for the calling thread, and makes its environment if it had none yet.
size_t liveLocalReferences() {
    return getEnv()->state()->locals.size();
}

size_t peakLocalReferences() {
    return getEnv()->state()->peak;
}

void resetPeakLocalReferences() {
    Env::State* state = getEnv()->state();
    // References still held count toward the next peak: with 3 live it starts at 3, not 0.
    state->peak = state->locals.size();
}

size_t unreleasedStringChars() {
    return getEnv()->state()->chars.size();
}

size_t liveGlobalReferences() {
    GlobalReferences& table = globals();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.objects.size();
}

// Reads the next handle as the mark without using it up. Handles given out earlier lie below it
// and later ones at or above it, so the mark alone tells what belongs to the frame. Frames may
// nest: the inner one ends first and removes its own tail.
NativeFrame::NativeFrame() : m_env(getEnv()), m_mark(g_nextHandle.load()) {}

NativeFrame::~NativeFrame() {
    // Works on the environment of the thread that built the frame, whose table has no lock, so the
    // frame has to end on that thread. A reference needed afterwards must be made global before
    // this runs.
    m_env->state()->locals.eraseFrom(m_mark);
}

}  // namespace hosttest

}  // namespace jni
