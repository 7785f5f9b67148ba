// The server side's request dispatcher: JSON-RPC 2.0 requests (single or in
// batches) go to methods registered by name. The handler owns its registered
// methods; "system.describe" is always registered and lists them.
#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

namespace Json {
namespace Rpc {

// A registered method: fills the response for a request and says whether the
// call succeeded.
class CallbackMethod {
public:
    virtual ~CallbackMethod() = default;
    virtual bool Call(const Json::Value& msg, Json::Value& response) = 0;
    virtual std::string GetName() const = 0;
    virtual Json::Value GetDescription() const = 0;
};

// A member function of an owner object (not owned) as a registered method.
template <class T>
class RpcMethod : public CallbackMethod {
public:
    using Method = bool (T::*)(const Json::Value& msg, Json::Value& response);

    RpcMethod(T& obj, Method method, const std::string& name,
              const Json::Value& description = Json::Value::null)
        : m_obj(&obj), m_method(method), m_name(name), m_description(description) {}

    bool Call(const Json::Value& msg, Json::Value& response) override {
        return (m_obj->*m_method)(msg, response);
    }
    std::string GetName() const override { return m_name; }
    Json::Value GetDescription() const override { return m_description; }

private:
    T* m_obj;
    Method m_method;
    std::string m_name;
    Json::Value m_description;
};

class Handler {
public:
    Handler();
    ~Handler();
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

    // Takes ownership of the method.
    void AddMethod(CallbackMethod* method);
    // Destroys the first method of that name; "system.describe" stays.
    void DeleteMethod(const std::string& name);

    // Dispatches the request text. The response is an error object for text
    // that does not parse (-32700), an invalid request (-32600) or an unknown
    // method (-32601); for a batch, an array of the non-null responses. False
    // for those errors and for a method that reports failure.
    bool Process(const std::string& msg, Json::Value& response);
    bool Process(const char* msg, Json::Value& response);

    // Compact JSON text of the value, closed by a line feed.
    std::string GetString(const Json::Value& value) const;

    // "system.describe": every registered method's name with its description.
    bool SystemDescribe(const Json::Value& msg, Json::Value& response);

private:
    bool Check(const Json::Value& root, Json::Value& error) const;
    bool ProcessOne(const Json::Value& root, Json::Value& response);

    std::vector<std::unique_ptr<CallbackMethod>> m_methods;
};

}  // namespace Rpc
}  // namespace Json
