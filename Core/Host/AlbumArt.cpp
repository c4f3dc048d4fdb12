#include "Host/AlbumArt.h"

#include "Base/ComApartment.h"
#include "Base/File.h"
#include "Base/ModuleThread.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Base/VolumeShares.h"
#include "Player/FileReaders.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>

namespace ovra {
namespace {

using Microsoft::WRL::ComPtr;

constexpr std::uint64_t kMaxPixels = 6000 * 6000;
constexpr std::size_t kMaxPictureFileSize = std::size_t{64} << 20;
constexpr UINT kBytesPerPixel = 4;

// The album's own name is tried between these two lists.
constexpr std::wstring_view kExactNames[] = {L"folder", L"cover", L"front"};
constexpr std::wstring_view kLooseNames[] = {L"*folder",  L"*front",  L"*cover",  L"AlbumArt*",
                                             L"*folder*", L"*front*", L"*cover*", L"AlbumArtSmall"};
constexpr std::wstring_view kExtensions[] = {L".jpg", L".gif", L".png"};

// The first frame, not yet decoded.
ComPtr<IWICFormatConverter> OpenAs32Bits(IWICImagingFactory& factory, ByteView encoded)
{
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    const bool opened =
        SUCCEEDED(factory.CreateStream(&stream)) &&
        SUCCEEDED(
            stream->InitializeFromMemory(const_cast<BYTE*>(encoded.data()), static_cast<DWORD>(encoded.size()))) &&
        SUCCEEDED(factory.CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory.CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
                                        0.0, WICBitmapPaletteTypeCustom));
    return opened ? converter : nullptr;
}

std::optional<Cover> Decode(IWICBitmapSource& source)
{
    UINT width = 0;
    UINT height = 0;
    if (FAILED(source.GetSize(&width, &height)) || width == 0 || height == 0 ||
        std::uint64_t{width} * height > kMaxPixels)
        return std::nullopt;

    Cover picture{.width = static_cast<long>(width), .height = static_cast<long>(height)};
    const BITMAPINFO topDown{{sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB}};
    void* pixels = nullptr;
    picture.bitmap.reset(CreateDIBSection(nullptr, &topDown, DIB_RGB_COLORS, &pixels, nullptr, 0));

    const UINT stride = width * kBytesPerPixel;
    if (!picture.bitmap || FAILED(source.CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(pixels))))
        return std::nullopt;
    return picture;
}

// The first file that matches.
std::optional<Cover> LoadPictureFile(const std::wstring& folder, std::wstring_view pattern)
{
    std::optional<Bytes> contents;
    VisitFolder(folder + std::wstring{pattern}, [&](const FolderEntry& entry) {
        if (!entry.IsFolder())
            contents = ReadWholeFile(folder + entry.name, kMaxPictureFileSize);
        return entry.IsFolder();
    });
    return contents ? LoadPictureFromMemory(*contents) : std::nullopt;
}

// Whatever matches one of the names with an extension also matches "*" with it, so a folder without pictures costs a
// search for each extension rather than one for each name.
bool HasFileMatching(const std::wstring& pattern)
{
    bool found = false;
    VisitFolder(pattern, [&](const FolderEntry& entry) {
        found = !entry.IsFolder();
        return !found;
    });
    return found;
}

// A bitmap of its own for each asker, who owns it.
std::optional<Cover> CopyCover(const Cover& cover)
{
    DIBSECTION original{};
    if (!GetObjectW(cover.bitmap.get(), sizeof(original), &original) || !original.dsBm.bmBits)
        return std::nullopt;

    Cover copy{.width = cover.width, .height = cover.height};
    const BITMAPINFO topDown{{sizeof(BITMAPINFOHEADER), copy.width, -copy.height, 1, 32, BI_RGB}};
    void* pixels = nullptr;
    copy.bitmap.reset(CreateDIBSection(nullptr, &topDown, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!copy.bitmap)
        return std::nullopt;
    GdiFlush();
    std::memcpy(pixels, original.dsBm.bmBits, static_cast<std::size_t>(copy.width) * copy.height * kBytesPerPixel);
    return copy;
}

// A tag is somebody else's text: it must neither lead out of the folder nor act as a pattern.
bool IsPlainName(std::wstring_view name)
{
    return !name.empty() && name.find_first_of(L"\\/:*?<>\"") == std::wstring_view::npos && !IsDeviceName(name);
}

} // namespace

std::optional<Cover> LoadPictureFromMemory(ByteView encoded)
{
    if (encoded.empty())
        return std::nullopt;

    const ComApartment apartment;
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))))
        return std::nullopt;
    const ComPtr<IWICFormatConverter> source = OpenAs32Bits(*factory.Get(), encoded);
    return source ? Decode(*source.Get()) : std::nullopt;
}

std::optional<Cover> FindAlbumArt(std::wstring_view track, std::wstring_view album)
{
    if (IsAddress(track))
        return std::nullopt;

    std::vector<std::wstring_view> names{std::begin(kExactNames), std::end(kExactNames)};
    if (IsPlainName(album))
        names.push_back(album);
    names.insert(names.end(), std::begin(kLooseNames), std::end(kLooseNames));

    const std::wstring folder{FolderOf(track)};
    std::vector<std::wstring_view> extensions;
    std::ranges::copy_if(kExtensions, std::back_inserter(extensions), [&](std::wstring_view extension) {
        return HasFileMatching(folder + L'*' + std::wstring{extension});
    });
    for (const std::wstring_view name : names)
    {
        for (const std::wstring_view extension : extensions)
        {
            if (auto picture = LoadPictureFile(folder, std::wstring{name}.append(extension)))
                return picture;
        }
    }
    return std::nullopt;
}

// What each folder's search has found, by folder and album. A worker shares it, so one that is left waiting for a
// share that never answers needs nothing else, and the searcher may go before it.
struct AlbumArtSearch::Searches
{
    struct Search
    {
        std::uint64_t share = 0; // in the volumes' shares, until done
        bool done = false;
        std::optional<Cover> cover; // shared by all who ask; each gets a copy
        Clock::time_point doneAt;
    };

    explicit Searches(Finder finder) : find(std::move(finder)) {}

    const Finder find;
    std::mutex mutex;
    std::condition_variable done;
    std::map<std::wstring, Search> searches;
    // Every search is for what the user looks at or plays.
    VolumeShares shares{{.threads = kMostSearches,
                         .held = kMostSearches,
                         .ofAVolume = kMostSearchesOfAVolume,
                         .stuck = kMostSearchesOfAVolume}};

    // Begins the search, unless its volume's share of the workers is taken; false when it could not begin.
    bool Begin(const std::shared_ptr<Searches>& self, const std::wstring& key, const std::wstring& track,
               const std::wstring& album)
    {
        const Clock::time_point now = Clock::now();
        if (!shares.MayBegin(track, true, now))
            return false;

        const std::uint64_t share = shares.Begin(track, now);
        searches[key] = {.share = share};
        const bool started = StartModuleThread([self, key, track, album, share] {
            self->shares.AskVolumeOf(share, track, self->mutex, [] {});
            std::optional<Cover> cover = self->find(track, album);
            {
                const std::lock_guard lock{self->mutex};
                if (const auto found = self->searches.find(key); found != self->searches.end() && !found->second.done)
                {
                    found->second.done = true;
                    found->second.cover = std::move(cover);
                    found->second.doneAt = Clock::now();
                    self->shares.End(found->second.share, found->second.doneAt);
                }
            }
            self->done.notify_all();
        });
        if (!started)
        {
            shares.End(searches[key].share, now);
            searches.erase(key);
        }
        return started;
    }

    // Searches that came back long ago are asked anew; those that are out stay, so that none is begun twice.
    void Forget(Clock::time_point now)
    {
        std::erase_if(searches,
                      [&](const auto& entry) { return entry.second.done && now - entry.second.doneAt >= kKeptFor; });
    }
};

AlbumArtSearch::AlbumArtSearch(Finder find) : m_searches(std::make_shared<Searches>(std::move(find))) {}

AlbumArtSearch::~AlbumArtSearch() = default;

AlbumArtSearch::Answer AlbumArtSearch::Find(const std::wstring& track, const std::wstring& album)
{
    if (IsAddress(track))
        return {};

    // The search depends on the folder and the album alone, so the tracks of an album share one.
    const std::wstring key = ToLower(std::wstring{FolderOf(track)}) + L'|' + album;
    Searches& searches = *m_searches;
    std::unique_lock lock{searches.mutex};
    const Clock::time_point now = Clock::now();
    searches.Forget(now);
    auto found = searches.searches.find(key);
    if (found == searches.searches.end())
    {
        if (!searches.Begin(m_searches, key, track, album))
            return {.searching = true};
        // A volume whose readings are late by now does not answer the search in time either: the asker has waited
        // for the track's reading already, and is not held up a second time for its folder.
        if (!IsVolumeLate(track))
            searches.done.wait_until(lock, now + kFirstWait, [&] { return searches.searches.at(key).done; });
        found = searches.searches.find(key);
    }

    const Searches::Search& search = found->second;
    if (!search.done)
        return {.searching = true};
    return {.cover = search.cover ? CopyCover(*search.cover) : std::nullopt};
}

} // namespace ovra
