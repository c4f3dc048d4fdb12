// Takes any bytes as a line of a tag list, and then as a title format over the fields that the line gave.
#include "Base/Encoding.h"
#include "OvraTags/TagLines.h"
#include "OvraTags/TitleFormat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ovra;

    const std::string_view input{reinterpret_cast<const char*>(data), size};
    OvraTagInfo record{.year = -1, .title = std::wstring(1000, L'x'), .artist = L" the \u0411and "};
    ParseTagLine(input, record);
    if (EvaluateUserFormat(Utf8ToWide(input), record).size() > kMaxFormattedLength)
        std::abort();
    return 0;
}
