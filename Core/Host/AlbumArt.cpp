#include "Host/AlbumArt.h"

#include "Base/ComApartment.h"
#include "Base/File.h"
#include "Base/Path.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <iterator>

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

} // namespace ovra
