// Feeds arbitrary bytes to the skin reader, and checks what the engine relies on in every document that it accepts.
#include "Skin/Document/LayerName.h"
#include "Skin/Document/PSDWriter.h"
#include "Skin/Document/ReadPSD.h"

#include <cstdlib>

namespace ovra {
namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void ReadAndCheck(ByteView bytes)
{
    ReadPSD reader;
    if (!reader.LoadFromMemory(bytes))
        return;

    for (int i = 0; const PSDLayerInfo* layer = reader.GetLayer(i); ++i)
    {
        Require(layer->rect.Width() >= 0 && std::ssize(layer->pixels) == layer->rect.Width() * layer->rect.Height());
        Require(layer->animation.startFrame == 0 || layer->animation.startFrame < std::ssize(layer->animation.frames));
        for (const int frame : layer->animation.frames)
            Require(frame < i && reader.GetLayer(frame)->owningGroup == i);
        GetKeywordText(layer->name, L"id");
    }
}

Bytes SoundDocument(PSDCompression compression)
{
    PSDWriter writer{4, 2};
    writer.BeginGroup();
    writer.AddLayer(L"startframe id(a)", {0, 0, 4, 1}, {1, 2, 3, 0xFF000004});
    writer.EndGroup(L"animation direction(1)");
    return writer.Write(compression);
}

} // namespace
} // namespace ovra

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Chance rarely gets past the header, so an input too short to hold a layer is exchanged for a sound document.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    constexpr std::size_t kShortestWithLayer = 80;
    if (size < kShortestWithLayer)
    {
        const ovra::Bytes sound = ovra::SoundDocument(static_cast<ovra::PSDCompression>(seed % 2));
        size = std::min(sound.size(), maxSize);
        std::copy_n(sound.begin(), size, data);
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ovra::ReadAndCheck({data, size});
    return 0;
}
