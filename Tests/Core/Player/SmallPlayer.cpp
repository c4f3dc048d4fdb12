// The player alone in a program: it plays the file that it is given, with the add-on that it is given, and ends when
// the named event is set, destroying its player as Ovra does at its end. A test times that end.
//
//   SmallPlayer FILE ADD-ON EVENT
#include "Base/Handles.h"
#include "Player/OvraPlayerBASS.h"

int wmain(int argc, wchar_t** argv)
{
    using namespace ovra;

    if (argc != 4)
        return 2;
    const UniqueHandle told{OpenEventW(SYNCHRONIZE, FALSE, argv[3])};
    if (!told)
        return 3;

    OvraPlayerBASS player;
    player.SetDriver(kSilentAudioDevice);
    player.Initialise();
    if (!BASS_PluginLoad(argv[2]))
        return 4;
    player.SetFile(argv[1], {}, true);
    player.Play();
    WaitForSingleObject(told.get(), INFINITE);
    return 0;
}
