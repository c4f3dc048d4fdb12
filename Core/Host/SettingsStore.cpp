#include "Host/SettingsStore.h"

#include "Base/File.h"

namespace ovra {

void SettingsStore::Load()
{
    const std::lock_guard lock{m_mutex};
    m_document.Load(m_path);
    m_document.RenameLegacyIdentifiers();
    if ((m_document.ReadWithDamage() || m_document.CouldNotRead()) && !IsSamePath(m_path, m_shippedPath))
    {
        SettingsDocument shipped;
        if (shipped.Load(m_shippedPath))
            m_document.AddMissingValues(shipped);
    }
    m_loaded = true;
}

bool SettingsStore::CouldNotRead() const
{
    const std::lock_guard lock{m_mutex};
    return m_document.CouldNotRead();
}

bool SettingsStore::Save()
{
    const std::lock_guard lock{m_mutex};
    return m_loaded && m_document.Save(m_path);
}

std::wstring SettingsStore::GetValue(std::wstring_view key) const
{
    const std::lock_guard lock{m_mutex};
    return m_document.GetValue(key);
}

void SettingsStore::SetValue(std::wstring_view key, std::wstring_view value)
{
    const std::lock_guard lock{m_mutex};
    m_document.SetValue(key, value);
}

} // namespace ovra
