// The message record of interface version 4. Everything in it is named by 8-bit words, compared byte for byte.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace ovra::v4 {

// Text as it travels in a message: ANSI, cut at 259 bytes.
struct Text
{
    Text() = default;
    explicit Text(std::string_view text) { text.copy(bytes, sizeof bytes - 1); }

    std::string ToString() const { return {bytes, std::find(bytes, bytes + sizeof bytes - 1, '\0')}; }

    char bytes[260]{};
};

struct BaseData
{
    explicit BaseData(const char* word) : key(word) {}
    virtual ~BaseData() = default;

    std::string key;
};

// T is a pointer to the sender's variable.
template <typename T>
struct Data final : BaseData
{
    Data(const char* word, T variable) : BaseData(word), value(variable) {}

    T value;
};

// A parameter as sender and receiver both know it; calling it binds it to a variable for one message.
template <typename T>
struct Parameter
{
    Data<T*> operator()(T& variable) const { return {key, &variable}; }
    Data<T*> operator()(T&& temporary) const { return {key, &temporary}; }

    const char* key;
};

struct Address
{
    const char* destination = nullptr;
    const char* target = nullptr; // empty for any
    const char* type = nullptr;   // null or empty for none
};

// A word and its usual receivers.
struct Action
{
    const char* word;
    Address address;
};

// An action with a single parameter, in or out.
template <typename T>
struct ValueAction : Action
{
    Parameter<T> value;
};

struct ComponentMessage : Address
{
    template <typename... T>
    explicit ComponentMessage(const Action& what, const Data<T>&... data) : Address(what.address), action(what.word)
    {
        (AddParameter(data), ...);
    }

    bool IsAction(const Action& what) const { return action && std::string_view{action} == what.word; }

    template <typename T>
    void AddParameter(const Data<T>& data)
    {
        parameters.push_back(std::make_unique<Data<T>>(data));
    }

    // Leaves the address and the action, so that the record can be sent again with other parameters.
    void ClearParameters()
    {
        parameters.clear();
        parameters.shrink_to_fit();
    }

    // The variable of the first parameter with this key and exactly this type, or null.
    template <typename T>
    T* FindParameter(Parameter<T> wanted) const
    {
        for (const auto& parameter : parameters)
        {
            if (const auto* data = dynamic_cast<const Data<T*>*>(parameter.get()); data && data->key == wanted.key)
                return data->value;
        }
        return nullptr;
    }

    const char* action; // like the address, not owned
    std::vector<std::unique_ptr<BaseData>> parameters;
};

} // namespace ovra::v4
