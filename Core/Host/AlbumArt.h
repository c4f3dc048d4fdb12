// Album art as a bitmap: decoded from bytes, or found among the picture files beside a track. Any thread may ask.
#pragma once

#include "Base/Bytes.h"
#include "Base/Handles.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ovra {

struct Cover
{
    UniqueBitmap bitmap; // 32 bits a pixel, so it can be selected into any device context
    long width = 0;
    long height = 0;
};

// Nothing for what is no picture, or one of a size that no cover has.
std::optional<Cover> LoadPictureFromMemory(ByteView encoded);

// The first readable picture in the track's folder that has a customary name, or the album's. It waits for the disk.
std::optional<Cover> FindAlbumArt(std::wstring_view track, std::wstring_view album);

// Looks for the pictures beside tracks on workers of its own, since a track's folder may be on a share that is asleep
// or gone, and answers at once with what is known. A search that has not come back is told as such, and what it finds
// is answered when the asker asks again; nothing is taken as "no picture" before the folder has said so. A search
// that came back is answered for a few seconds, then asked anew, so that a picture put beside a track is found.
//
// Few searches are out at once, shared out by volume as the player's readers are (Base/VolumeShares.h), so that a share
// that has stopped answering holds few threads: a folder of a volume that may take no more waits for its turn, and is
// told as still being searched meanwhile.
class AlbumArtSearch
{
public:
    using Clock = std::chrono::steady_clock;

    // How long an asker waits for a search that it began, in which a healthy disk answers; not at all for a track
    // whose volume is late.
    static constexpr std::chrono::milliseconds kFirstWait{100};
    static constexpr std::chrono::seconds kKeptFor{10};
    static constexpr int kMostSearches = 8;
    static constexpr int kMostSearchesOfAVolume = 2;

    struct Answer
    {
        std::optional<Cover> cover;
        bool searching = false; // not known yet: ask again
    };

    // How a folder is searched, on a worker; it owns what it uses, as a worker may outlive the searcher.
    using Finder = std::function<std::optional<Cover>(const std::wstring& track, const std::wstring& album)>;

    explicit AlbumArtSearch(Finder find = FindAlbumArt);
    AlbumArtSearch(const AlbumArtSearch&) = delete;
    AlbumArtSearch& operator=(const AlbumArtSearch&) = delete;
    ~AlbumArtSearch();

    Answer Find(const std::wstring& track, const std::wstring& album);

private:
    struct Searches;

    std::shared_ptr<Searches> m_searches; // shared with the workers, which may outlive this
};

} // namespace ovra
