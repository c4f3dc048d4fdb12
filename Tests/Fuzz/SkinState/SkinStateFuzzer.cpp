// Feeds arbitrary bytes to the reader of skin states. Whatever it accepts must survive being written and read again.
#include "SkinFiles/SkinStateFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ovra;
    const SkinState state = SkinStateFile::Parse({data, size});
    if (SkinStateFile::Parse(SkinStateFile::Format(state)) != state)
        std::abort();
    return 0;
}
