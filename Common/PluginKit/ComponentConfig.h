// A component's own settings in the host's store, under "Ovra.Components.<identifier>.Settings.". Names and values are
// cut at 260 characters, and an unset value reads as empty.
#pragma once

#include "Framework/Messages/HostClient.h"

#include <string>
#include <string_view>
#include <utility>

namespace ovra {

class ComponentConfig
{
public:
    ComponentConfig(OvraCoreBase* core, const wchar_t* identifier);

    std::wstring GetValue(std::wstring_view name) const;
    bool ValueEquals(std::wstring_view name, std::wstring_view text) const; // in any case
    bool GetBool(std::wstring_view name) const;
    int GetInt(std::wstring_view name) const;
    float GetFloat(std::wstring_view name) const;

    void SetValue(std::wstring_view name, std::wstring_view text);
    void SetBool(std::wstring_view name, bool value);
    void SetInt(std::wstring_view name, int value);

    // Lets a window read its settings again only when there is news.
    void SetChanged(bool changed) { m_changed = changed; }
    bool TakeChanged() { return std::exchange(m_changed, false); }

private:
    HostClient m_host;
    std::wstring m_prefix;
    bool m_changed = true;
};

} // namespace ovra
