// A version-4 component's settings in the host's store. An unset value reads as empty.
#pragma once

#include "Prism/Framework/OvraCoreBase.h"

#include <utility>

namespace ovra::v4 {

class ComponentConfig
{
public:
    ComponentConfig(OvraCoreBase& host, const char* identifier);

    std::string GetValue(const char* name) const;
    bool ValueEquals(const char* name, std::string_view text) const; // in any case
    bool IsTrue(const char* name) const { return ValueEquals(name, "true"); }
    int GetInt(const char* name, int whenUnset = 0) const;

    void SetValue(const char* name, std::string_view text);
    void SetBool(const char* name, bool value) { SetValue(name, value ? "true" : "false"); }
    void SetInt(const char* name, int value) { SetValue(name, std::to_string(value)); }

    void SetChanged(bool changed) { m_changed = changed; }
    bool TakeChanged() { return std::exchange(m_changed, false); }

private:
    OvraCoreBase& m_host;
    std::string m_prefix;
    bool m_changed = true;
};

} // namespace ovra::v4
