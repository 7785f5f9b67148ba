// The base value object: a typed view of one engine dictionary (its
// parameters, retained). Derived classes read their fields from it by key and
// write them back; the static templates build collections of value objects.
// A constructed value object is already autoreleased: holders retain it.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "engine/String.h"
#include "framework/core/ZBRString.h"

#include <map>
#include <string>
#include <vector>

namespace kestova {

class KSBasicVO : public engine::Object {
public:
    KSBasicVO();
    ~KSBasicVO() override;

    virtual engine::Dictionary* getParameters();
    // Retains the new dictionary and releases the old one.
    virtual void setParameters(engine::Dictionary* parameters);
    // Reads every field of the derived class with SetVOVariable.
    virtual void SetVOVariables() = 0;
    // Writes every field of the derived class with SetVODict.
    virtual void SetVODictionary() = 0;
    virtual void InitWithDictionary(engine::Dictionary* dictionary);
    // False, and nothing changed, unless the text is a JSON object.
    virtual bool InitWithDictionaryString(std::string text);

    // Writes the fields back and returns the parameters (no reference added).
    engine::Dictionary* GetAsDictionary();
    std::string GetAsString();
    // Stores a copy of each entry in the parameters; the fields are not re-read.
    void UpdateParameters(engine::Dictionary* dictionary);

    // ---- Field readers -----------------------------------------------------
    // A value of the wrong kind counts as missing. A missing value resets the
    // field (zero, false, empty) unless `keep` is true.
    void SetVOVariable(bool* field, std::string key, bool keep = false);
    void SetVOVariable(int* field, std::string key, bool keep = false);
    void SetVOVariable(float* field, std::string key, bool keep = false);
    void SetVOVariable(double* field, std::string key, bool keep = false);
    void SetVOVariable(long* field, std::string key, bool keep = false);
    void SetVOVariable(long long* field, std::string key, bool keep = false);
    void SetVOVariable(std::string* field, std::string key, bool keep = false);
    // The field points at the entry inside the parameters (no reference of
    // its own); a missing entry becomes a new empty one stored under the key.
    void SetVOVariable(engine::Dictionary** field, std::string key, bool keep = false);
    void SetVOVariable(engine::Array** field, std::string key, bool keep = false);
    // Appends the texts of an array entry; the vector is not cleared first.
    void SetVOVariable(std::vector<std::string>* field, std::string key, bool keep = false);

    // ---- Field writers -------------------------------------------------------
    // Each stores a new typed string under the key.
    void SetVODict(bool* field, std::string key);
    void SetVODict(int* field, std::string key);
    void SetVODict(float* field, std::string key);
    void SetVODict(double* field, std::string key);
    void SetVODict(long long* field, std::string key);
    void SetVODict(std::string* field, std::string key);
    // Stored only when the key is absent; an existing entry is left alone.
    void SetVODict(engine::Dictionary** field, std::string key);
    void SetVODict(engine::Array** field, std::string key);

    // ---- Collections of value objects ------------------------------------------
    // Elements that are not dictionaries are skipped. Vector and map results
    // hold one reference per object, which their owner releases.

    // Autoreleased array, one T per element.
    template <class T>
    static engine::Array* GetVOArray(engine::Array* array);
    // Autoreleased dictionary keyed by each element's text under `keyName`;
    // a later element replaces an earlier one with the same key.
    template <class T>
    static engine::Dictionary* GetVODictionary(engine::Array* array, std::string keyName);
    template <class T>
    static std::vector<T*> GetVOVector(engine::Array* array);
    // A Derived built from the inner dictionary under `key` of each element
    // that has one.
    template <class Base, class Derived>
    static std::vector<Base*> GetVOVector(engine::Array* array, std::string key);
    template <class T>
    static std::map<std::string, T*> GetVOMap(engine::Array* array, std::string keyName);
    template <class T>
    static std::map<std::string, T*> GetVOMapWithOutKey(engine::Dictionary* dictionary);
    // Groups the entries by their text under `groupKey`; each entry's key is
    // stored into its dictionary as "keyId" first (the input changes).
    template <class T>
    static void GetVOMapVector(engine::Dictionary* dictionary, std::string groupKey,
                               std::map<std::string, std::vector<T*>>& map);

protected:
    engine::Dictionary* m_parameters = nullptr;

private:
    engine::String* stringFor(const std::string& key) const;
    template <class T>
    static T* Build(engine::Object* element);
    static std::string TextFor(engine::Dictionary* dictionary, const std::string& key);
};

// ---- Template definitions ---------------------------------------------------------

template <class T>
T* KSBasicVO::Build(engine::Object* element) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(element);
    if (!dictionary) return nullptr;
    T* object = new T();  // owned by the autorelease pool
    object->InitWithDictionary(dictionary);
    return object;
}

template <class T>
engine::Array* KSBasicVO::GetVOArray(engine::Array* array) {
    engine::Array* result = engine::Array::createWithCapacity(array ? array->count() : 0);
    if (!array) return result;
    for (engine::Object* element : *array)
        if (T* object = Build<T>(element)) result->addObject(object);
    return result;
}

template <class T>
engine::Dictionary* KSBasicVO::GetVODictionary(engine::Array* array, std::string keyName) {
    engine::Dictionary* result = engine::Dictionary::create();
    if (!array) return result;
    for (engine::Object* element : *array)
        if (T* object = Build<T>(element))
            result->setObject(object, TextFor(static_cast<engine::Dictionary*>(element), keyName));
    return result;
}

template <class T>
std::vector<T*> KSBasicVO::GetVOVector(engine::Array* array) {
    std::vector<T*> result;
    if (!array) return result;
    result.reserve(array->count());
    for (engine::Object* element : *array) {
        if (T* object = Build<T>(element)) {
            object->retain();
            result.push_back(object);
        }
    }
    return result;
}

template <class Base, class Derived>
std::vector<Base*> KSBasicVO::GetVOVector(engine::Array* array, std::string key) {
    std::vector<Base*> result;
    if (!array) return result;
    for (engine::Object* element : *array) {
        auto* outer = dynamic_cast<engine::Dictionary*>(element);
        if (!outer) continue;
        if (Derived* object = Build<Derived>(outer->objectForKey(key))) {
            object->retain();
            result.push_back(object);
        }
    }
    return result;
}

template <class T>
std::map<std::string, T*> KSBasicVO::GetVOMap(engine::Array* array, std::string keyName) {
    std::map<std::string, T*> result;
    if (!array) return result;
    for (engine::Object* element : *array) {
        T* object = Build<T>(element);
        if (!object) continue;
        object->retain();
        T*& slot = result[TextFor(static_cast<engine::Dictionary*>(element), keyName)];
        if (slot) slot->release();  // replaced by the later element
        slot = object;
    }
    return result;
}

template <class T>
std::map<std::string, T*> KSBasicVO::GetVOMapWithOutKey(engine::Dictionary* dictionary) {
    std::map<std::string, T*> result;
    if (!dictionary) return result;
    for (const auto& entry : *dictionary) {
        T* object = Build<T>(entry.object);
        if (!object) continue;
        object->retain();
        result[entry.key] = object;  // dictionary keys are unique
    }
    return result;
}

template <class T>
void KSBasicVO::GetVOMapVector(engine::Dictionary* dictionary, std::string groupKey,
                               std::map<std::string, std::vector<T*>>& map) {
    if (!dictionary) return;
    for (const auto& entry : *dictionary) {
        auto* value = dynamic_cast<engine::Dictionary*>(entry.object);
        if (!value) continue;
        value->setObject(zobrin::ZBRString::createWithString(entry.key), "keyId");
        T* object = Build<T>(value);
        object->retain();
        map[TextFor(value, groupKey)].push_back(object);
    }
}

}  // namespace kestova
