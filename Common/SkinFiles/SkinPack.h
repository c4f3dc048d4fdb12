// A skin pack: a zip archive of skin documents and the fonts that they use. It shows nothing itself, so any thread
// may open one.
#pragma once

#include "Base/Zip.h"
#include "Skin/Document/ReadPSD.h"
#include "SkinFiles/SkinPath.h"

#include <functional>

namespace ovra {

bool HasCanvas(const ReadPSD& document);

// Whether the name of any layer holds one of the keywords.
bool HasLayerWithKeyword(const ReadPSD& document, std::initializer_list<std::wstring_view> keywords);

struct PackDocument
{
    std::wstring member;
    ReadPSD document;
};

class SkinPack
{
public:
    using Check = std::function<bool(const ReadPSD&)>;

    // A file that is missing or no archive is a pack without members.
    explicit SkinPack(const std::wstring& path) : m_path(path), m_archive(path) {}

    // In archive order, the preview included. They are not read.
    std::vector<std::wstring> ListDocuments() const;

    // The member's bytes, for a reader with rules of its own. Nothing when it is missing, too large or damaged.
    std::optional<Bytes> Unpack(std::wstring_view member);

    // Nothing unless the member is a document that reads whole and has a canvas.
    std::optional<PackDocument> ReadDocument(std::wstring_view member);

    // The preferred member when it passes the check, or else the first that does; never the preview.
    std::optional<PackDocument> FindSkin(std::wstring_view preferred, const Check& accepts);

    // What the pack is pictured by: the named member, without a name the preview, or else the first that reads.
    std::optional<PackDocument> FindPicture(std::wstring_view member);

    // The first complaint about the members that have been read, for the caller to show.
    const std::optional<PSDNotice>& GetNotice() const { return m_notice; }

    void VisitFonts(const std::function<void(Bytes&)>& visit);

private:
    using MemberCheck = std::function<bool(const ZipMember&)>;

    std::optional<PackDocument> Find(std::wstring_view preferred, const MemberCheck& isCandidate, const Check& accepts);
    std::optional<PackDocument> Read(const ZipMember& member);
    void Note(const std::optional<PSDNotice>& notice);

    std::wstring m_path;
    ZipReader m_archive;
    std::optional<PSDNotice> m_notice;
};

} // namespace ovra
