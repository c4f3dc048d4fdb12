// The one record that the program and its plug-ins exchange: where it goes, what it asks, and named pointers to the
// sender's variables. Sending is synchronous, so the record and the variables live on the sender's stack.
#pragma once

#include "Framework/Messages/Identifier.h"
#include "Framework/Messages/ParameterPool.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace ovra {

class BaseData
{
public:
    explicit BaseData(Identifier name) : key(name) {}
    virtual ~BaseData() = default;

    Identifier key;
};

// T is a pointer to the sender's variable, which carries a value in, out or both.
template <typename T>
class Data final : public BaseData
{
public:
    Data(Identifier name, T variable) : BaseData(name), value(variable) {}

    static void* operator new(std::size_t size) { return ParameterPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) { ParameterPool::Release(memory, size); }

    T value;
};

// A parameter together with the variable that one message binds it to.
template <typename T>
struct Argument
{
    Identifier key;
    T* variable;
};

// Declares a parameter. It is found by key and exact type, so sender and receiver both use this one declaration.
template <typename T>
struct Parameter
{
    constexpr explicit Parameter(std::wstring_view word) : key(word) {}

    // A temporary lasts to the end of the statement, which is long enough for a message sent in it.
    Argument<T> operator()(T& variable) const { return {key, &variable}; }
    Argument<T> operator()(T&& temporary) const { return {key, &temporary}; }
    Argument<T> operator()(T* array) const { return {key, array}; }

    Identifier key;
};

// Who receives a message. Any of the three may be none.
struct Address
{
    Identifier destination{}; // a group, or the core
    Identifier target{};      // one component, or one side of the core
    Identifier type{};        // the components of one type
};

class ComponentMessage
{
public:
    ComponentMessage() = default;
    ComponentMessage(Identifier to, Identifier toTarget, Identifier what) : ComponentMessage({to, toTarget}, what) {}

    template <typename... T>
    ComponentMessage(const Address& address, Identifier what, Argument<T>... arguments)
        : destination(address.destination), target(address.target), type(address.type), action(what)
    {
        m_parameters.reserve(sizeof...(arguments));
        (AddParameter(arguments), ...);
    }

    template <typename T>
    void AddParameter(Argument<T> argument)
    {
        m_parameters.push_back(std::make_unique<Data<T*>>(argument.key, argument.variable));
    }

    void ClearParameters() { m_parameters.clear(); }

    // The variable of the first parameter with this key and type, or null. Types are compared by name, so the
    // parameter may have been added in another module.
    template <typename T>
    T* FindParameter(Parameter<T> parameter) const
    {
        for (const auto& held : m_parameters)
        {
            const BaseData& data = *held;
            if (data.key == parameter.key && typeid(data) == typeid(Data<T*>))
                return static_cast<const Data<T*>&>(data).value;
        }
        return nullptr;
    }

    // The value of an optional in-parameter.
    template <typename T>
    T GetParameter(Parameter<T> parameter, std::type_identity_t<T> whenAbsent) const
    {
        const T* variable = FindParameter(parameter);
        return variable ? *variable : whenAbsent;
    }

    // Fills an out-parameter when the sender gave one.
    template <typename T>
    void Answer(Parameter<T> parameter, const std::type_identity_t<T>& value) const
    {
        if (T* variable = FindParameter(parameter))
            *variable = value;
    }

    Identifier destination;
    Identifier target;
    Identifier type;
    Identifier action;

private:
    // Receivers in other modules only read the array, so it may come from this module's pool.
    std::vector<std::unique_ptr<BaseData>, ParameterAllocator<std::unique_ptr<BaseData>>> m_parameters;
};

} // namespace ovra
