// Feeds arbitrary bytes to what version 4 reads by rules of its own: a state file, and a layer's name.
#include "Prism/Engine/LayerOptions.h"
#include "Prism/Engine/StateFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ovra::v4;
    const std::wstring name{data, data + size};
    const std::vector<StateRecord> records = ParseStateFile({data, size});
    if (ParseStateFile(FormatStateFile(records)) != records || ParseTextOption(L"id", name).value_or(L"").size() > size)
        std::abort();
    return 0;
}
