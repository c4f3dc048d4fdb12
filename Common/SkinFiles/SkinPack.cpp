#include "SkinFiles/SkinPack.h"

#include "Base/Path.h"
#include "Base/Text.h"
#include "Skin/Document/LayerName.h"

#include <algorithm>

namespace ovra {
namespace {

// A small archive can claim any size, and deliver it too.
constexpr std::size_t kLargestDocument = std::size_t{256} << 20;
constexpr std::size_t kFontBudget = std::size_t{128} << 20; // for all fonts together

bool IsFont(std::wstring_view name)
{
    return HasExtension(name, {L".ttf", L".fon", L".fnt", L".ttc", L".fot", L".otf", L".mmm", L".pfb", L".pfm"});
}

} // namespace

bool HasCanvas(const ReadPSD& document)
{
    return document.GetWidth() > 0 && document.GetHeight() > 0;
}

bool HasLayerWithKeyword(const ReadPSD& document, std::initializer_list<std::wstring_view> keywords)
{
    for (int index = 0; index < document.GetLayerCount(); ++index)
    {
        const std::wstring& name = document.GetLayer(index)->name;
        if (std::ranges::any_of(keywords, [&](std::wstring_view keyword) { return HasKeyword(name, keyword); }))
            return true;
    }
    return false;
}

std::vector<std::wstring> SkinPack::ListDocuments() const
{
    std::vector<std::wstring> names;
    for (const ZipMember& member : m_archive.GetMembers())
    {
        if (IsSkinDocument(member.name))
            names.push_back(member.name);
    }
    return names;
}

std::optional<Bytes> SkinPack::Unpack(std::wstring_view member)
{
    const ZipMember* found = m_archive.Find(member);
    return found ? m_archive.Read(*found, kLargestDocument) : std::nullopt;
}

std::optional<PackDocument> SkinPack::ReadDocument(std::wstring_view member)
{
    const ZipMember* found = m_archive.Find(member);
    return found ? Read(*found) : std::nullopt;
}

std::optional<PackDocument> SkinPack::FindSkin(std::wstring_view preferred, const Check& accepts)
{
    return Find(
        preferred, [](const ZipMember& member) { return !EqualsNoCase(member.name, kPackPreviewMember); }, accepts);
}

std::optional<PackDocument> SkinPack::FindPicture(std::wstring_view member)
{
    const auto any = [](const auto&) { return true; };
    return Find(member.empty() ? kPackPreviewMember : member, any, any);
}

std::optional<PackDocument> SkinPack::Find(std::wstring_view preferred, const MemberCheck& isCandidate,
                                           const Check& accepts)
{
    std::vector<const ZipMember*> order;
    for (const ZipMember& member : m_archive.GetMembers())
    {
        if (isCandidate(member))
            order.push_back(&member);
    }
    const ZipMember* first = m_archive.Find(preferred);
    std::ranges::stable_partition(order, [first](const ZipMember* member) { return member == first; });

    for (const ZipMember* member : order)
    {
        std::optional<PackDocument> found = Read(*member);
        if (found && accepts(found->document))
        {
            Note(found->document.GetNotice());
            return found;
        }
    }
    return std::nullopt;
}

std::optional<PackDocument> SkinPack::Read(const ZipMember& member)
{
    if (!IsSkinDocument(member.name) || member.size == 0 || member.size > kLargestDocument)
        return std::nullopt;

    const std::optional<Bytes> bytes = m_archive.Read(member, kLargestDocument);
    if (!bytes)
    {
        Note(PSDNotice{L"Unable to open " + m_path + L".\n\nIt appears to be a Corrupt or Unknown Archive file format.",
                       L"Error opening Archive"});
        return std::nullopt;
    }

    PackDocument read{member.name, {}};
    if (read.document.LoadFromMemory(*bytes) && HasCanvas(read.document))
        return read;
    Note(read.document.GetNotice());
    return std::nullopt;
}

void SkinPack::Note(const std::optional<PSDNotice>& notice)
{
    if (!m_notice)
        m_notice = notice;
}

void SkinPack::VisitFonts(const std::function<void(Bytes&)>& visit)
{
    std::size_t budget = kFontBudget;
    for (const ZipMember& member : m_archive.GetMembers())
    {
        std::optional<Bytes> font = IsFont(member.name) ? m_archive.Read(member, budget) : std::nullopt;
        if (font && !font->empty())
        {
            budget -= font->size();
            visit(*font);
        }
    }
}

} // namespace ovra
