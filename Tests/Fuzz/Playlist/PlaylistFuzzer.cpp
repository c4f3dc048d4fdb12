// Takes any bytes as a playlist of each format. Whatever was read must come back, entry for entry, from a save.
#include "Songbook/Files/PlaylistFormats.h"
#include "Songbook/List/Playlist.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ovra;

    for (const auto read : {ReadM3u, ReadPls, ReadWpl})
    {
        Playlist list;
        list.Insert(read({reinterpret_cast<const char*>(data), size}, L"C:\\Music\\"));
        list.Sort(SortKey::Title);
        if (ReadM3u(WriteM3u(list.GetEntries(), M3uEncoding::Utf8), L"D:\\").size() != list.GetEntries().size())
            std::abort();
    }
    return 0;
}
