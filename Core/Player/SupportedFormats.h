// The formats that the player can play: the audio library's own, and those of its add-ons.
#pragma once

#include "Framework/Messages/PlayerMessages.h"

#include <list>
#include <mutex>

namespace ovra {

class SupportedFormats
{
public:
    // Loads the add-ons of the program's "Plugins\BASS" folder, and lists whatever is not listed yet.
    void Load();

    // Sorted by description. Plug-ins read the list without a lock, so a list that has been handed out never changes.
    const FormatList& Get() const;

private:
    mutable std::mutex m_mutex;
    std::list<FormatList> m_editions{1}; // the newest last
};

} // namespace ovra
