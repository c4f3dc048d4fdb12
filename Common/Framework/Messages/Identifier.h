// Every name that travels between the program and its plug-ins is a 32-bit hash of a word, so both sides agree
// without sharing a table. The hash is weak ("bass" and "core" collide): compare outside text as text.
#pragma once

#include <cstdint>
#include <string_view>

namespace ovra {

// Stored hot keys hold these numbers, so the arithmetic is part of the settings format.
constexpr std::uint32_t HashIdentifier(std::wstring_view word)
{
    std::uint32_t sum = 0;
    auto weight = static_cast<std::uint32_t>(word.size() + 1);
    for (const wchar_t unit : word)
        sum += (static_cast<std::uint16_t>(unit) * 31u) ^ weight--;
    return sum;
}

// An identifier as the value of a message parameter: each value is the hash of a word.
enum class OvraMessages : std::uint32_t
{};

class Identifier
{
public:
    constexpr Identifier() = default; // none
    constexpr explicit Identifier(std::uint32_t value) : m_value(value) {}
    constexpr explicit Identifier(std::wstring_view word) : m_value(HashIdentifier(word)) {}
    constexpr explicit Identifier(OvraMessages word) : m_value(static_cast<std::uint32_t>(word)) {}

    constexpr std::uint32_t GetValue() const { return m_value; }
    constexpr OvraMessages AsWord() const { return OvraMessages{m_value}; }
    constexpr bool IsNone() const { return m_value == 0; }

    friend constexpr bool operator==(Identifier, Identifier) = default;

private:
    std::uint32_t m_value = 0;
};

} // namespace ovra
