// Text as it travels in a message: a plain value in the sender's memory, so that no heap block changes owner between
// modules. Whatever does not fit is cut off in silence.
#pragma once

#include "Base/Text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace ovra {

template <std::size_t N>
class OvraFixedString
{
public:
    static constexpr std::size_t kCapacity = N;

    OvraFixedString() { m_text[0] = L'\0'; }
    explicit OvraFixedString(std::wstring_view text) { Assign(text); }

    void Assign(std::wstring_view text)
    {
        m_length = 0;
        Append(text);
    }

    // The text ends at its first NUL.
    void Append(std::wstring_view text)
    {
        text = text.substr(0, std::min(text.find(L'\0'), N - View().size()));
        std::char_traits<wchar_t>::move(m_text + m_length, text.data(), text.size());
        m_length += static_cast<std::int32_t>(text.size());
        m_text[m_length] = L'\0';
    }

    // Keeps one character less than Assign does.
    template <typename... Arguments>
    void Format(const wchar_t* format, Arguments... arguments)
    {
        Assign(FormatString(format, arguments...).substr(0, N - 1));
    }

    bool Equals(std::wstring_view text) const { return View() == text; }
    bool IsEmpty() const { return m_length == 0; }

    const wchar_t* c_str() const { return m_text; }
    std::wstring_view View() const { return {m_text, static_cast<std::size_t>(m_length)}; }
    std::wstring ToString() const { return std::wstring{View()}; }

private:
    wchar_t m_text[N + 1];
    std::int32_t m_length = 0;
};

// The capacities that messages use. Each is a parameter type of its own.
using DriveText = OvraFixedString<3>;
using TimeText = OvraFixedString<16>;
using LabelText = OvraFixedString<256>;
using PathText = OvraFixedString<260>; // also settings keys and values
using TagText = OvraFixedString<512>;
using LongText = OvraFixedString<1024>;

} // namespace ovra
