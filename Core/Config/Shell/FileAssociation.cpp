#include "Shell/FileAssociation.h"

#include "Base/Numbers.h"
#include "Base/Text.h"
#include "Framework/FileKinds.h"
#include "Shell/Elevation.h"
#include "Shell/Registry.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

namespace ovra {
namespace {

constexpr wchar_t kPreviousValue[] = L"Ovra.Previous";
constexpr wchar_t kOpenWithKey[] = L"\\OpenWithProgIds";

constexpr wchar_t kNoExtensionKey[] =
    L"Unable to create Extension key in Registry.\n\n"
    L"You may need to Run as Administrator or you may need access to HKEY_CURRENT_USER\\Software\\Classes\\";
constexpr wchar_t kPreviousNotSaved[] =
    L"Unable to Save Previous File Extension to the Registry.\n\n"
    L"You may need to Run as Administrator or you may need access to HKEY_CLASSES_ROOT";
constexpr wchar_t kExtensionNotSaved[] =
    L"Unable to Save File Extension to the Registry.\n\n"
    L"You may need to Run as Administrator or you may need access to HKEY_CLASSES_ROOT";
constexpr wchar_t kNoOpenWithKey[] =
    L"Unable to create OpenWithProgIds key in Registry.\n\n"
    L"You may need to Run as Administrator or you may need access to HKEY_CURRENT_USER\\Software\\Classes\\";

bool IsOurs(std::wstring_view progId)
{
    return EqualsNoCase(progId, kAudioProgId) || EqualsNoCase(progId, kPlaylistProgId);
}

bool IsPlainExtension(std::wstring_view text)
{
    const auto isPlain = [](wchar_t unit) {
        return IsLetter(unit) || IsDigit(unit) || unit == L'_' || unit == L'-' || unit == L'+';
    };
    return text.size() > 1 && text.front() == L'.' && std::ranges::all_of(text.substr(1), isPlain);
}

const wchar_t* ProgIdFor(std::wstring_view extension)
{
    const auto matches = [&](std::wstring_view known) { return EqualsNoCase(known, extension); };
    return std::ranges::any_of(kPlaylistExtensions, matches) ? kPlaylistProgId : kAudioProgId;
}

std::wstring ReadClass(HKEY root, const std::wstring& name)
{
    return ReadRegistryString(root, kClassesKey + name).value_or(L"");
}

// As the shell sees it: the user's classes lie over the machine's.
std::wstring ReadMergedClass(const std::wstring& name)
{
    std::wstring text = ReadClass(HKEY_CURRENT_USER, name);
    return text.empty() ? ReadClass(HKEY_LOCAL_MACHINE, name) : text;
}

bool GiveBack(HKEY root, const std::wstring& extension)
{
    const std::wstring key = kClassesKey + extension;
    const std::wstring progId = ReadClass(root, extension);
    if (!IsOurs(progId))
        return false;

    const std::optional<std::wstring> previous = ReadRegistryString(root, key, kPreviousValue);
    if (!(previous ? SetRegistryString(root, key, nullptr, *previous) : DeleteRegistryValue(root, key, nullptr)))
        return false;
    DeleteRegistryValue(root, key, kPreviousValue);
    DeleteRegistryValue(root, key + kOpenWithKey, progId.c_str());
    DeleteKeyIfEmpty(root, key);
    return true;
}

std::vector<std::wstring> ListOurExtensions(HKEY root)
{
    std::vector<std::wstring> names = ListSubkeys(root, kClassesKey);
    std::erase_if(names,
                  [&](const std::wstring& name) { return !name.starts_with(L'.') || !IsOurs(ReadClass(root, name)); });
    return names;
}

} // namespace

FileAssociation::FileAssociation(std::wstring extension) : m_extension(std::move(extension)) {}

void FileAssociation::Refresh()
{
    m_progId = ReadClass(HKEY_CURRENT_USER, m_extension);
    m_inCurrentUser = !m_progId.empty();
    if (!m_inCurrentUser)
        m_progId = ReadClass(HKEY_LOCAL_MACHINE, m_extension);
    m_description = m_progId.empty() ? L"" : ReadMergedClass(m_progId);
    m_iconLocation = m_progId.empty() ? L"" : ReadMergedClass(m_progId + L"\\DefaultIcon");
}

bool FileAssociation::IsAssociated() const
{
    return IsOurs(m_progId);
}

bool FileAssociation::Register(HWND owner)
{
    Refresh(); // another program may have taken the extension meanwhile
    const wchar_t* failure = WriteAssociation();
    Refresh();
    if (failure)
        MessageBoxW(owner, failure, nullptr, MB_ICONERROR);
    return !failure;
}

// Answers what went wrong, or null.
const wchar_t* FileAssociation::WriteAssociation() const
{
    const std::wstring key = kClassesKey + m_extension;
    const wchar_t* progId = ProgIdFor(m_extension);
    if (!CreateRegistryKey(HKEY_CURRENT_USER, key))
        return kNoExtensionKey;
    if (!m_progId.empty() && !IsAssociated() && !SetRegistryString(HKEY_CURRENT_USER, key, kPreviousValue, m_progId))
        return kPreviousNotSaved;
    if (!SetRegistryString(HKEY_CURRENT_USER, key, nullptr, progId))
        return kExtensionNotSaved;

    const UniqueKey openWith = CreateRegistryKey(HKEY_CURRENT_USER, key + kOpenWithKey);
    if (!openWith)
        return kNoOpenWithKey;
    RegSetValueExW(openWith.get(), progId, 0, REG_NONE, nullptr, 0);
    return nullptr;
}

bool FileAssociation::Unregister()
{
    Refresh();
    const bool undone = GiveBack(m_inCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, m_extension);
    Refresh();
    return undone;
}

void SetFileAssociations(std::span<const std::wstring> extensions, bool associate, HWND owner)
{
    for (const std::wstring& extension : extensions)
    {
        if (!IsPlainExtension(extension))
            continue;
        FileAssociation association{extension};
        if (associate)
            association.Register(owner);
        else
            association.Unregister();
    }
    NotifyAssociationsChanged();
}

void SetFileAssociationsElevated(std::span<const std::wstring> extensions, bool associate, HWND owner)
{
    // A name with a blank in it would be a further switch.
    std::wstring list;
    for (const std::wstring& extension : extensions)
    {
        if (IsPlainExtension(extension))
            list += list.empty() ? extension : L',' + extension;
    }
    if (!list.empty())
        g_elevation.run(owner, ProgramFile(), (associate ? L"/RegExt=" : L"/UnRegExt=") + list);
}

void ReleaseAllExtensions(HWND owner)
{
    for (const std::wstring& extension : ListOurExtensions(HKEY_CURRENT_USER))
        GiveBack(HKEY_CURRENT_USER, extension);

    const std::vector<std::wstring> machineWide = ListOurExtensions(HKEY_LOCAL_MACHINE);
    if (!g_elevation.isAdministrator())
        return SetFileAssociationsElevated(machineWide, false, owner);
    for (const std::wstring& extension : machineWide)
        GiveBack(HKEY_LOCAL_MACHINE, extension);
}

void NotifyAssociationsChanged()
{
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

UniqueIcon LoadIconFromLocation(const std::wstring& location)
{
    UniqueIcon icon;
    if (const std::size_t comma = location.rfind(L','); comma != std::wstring::npos)
    {
        const std::wstring file{Trim(std::wstring_view{location}.substr(0, comma), L"\"")};
        ExtractIconExW(file.c_str(), ParseInt(location.substr(comma + 1)), icon.put(), nullptr, 1);
    }
    return icon;
}

} // namespace ovra
