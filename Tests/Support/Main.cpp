// The entry of every test program and benchmark.
#include <gmock/gmock.h>

#ifdef _WIN32
#include "Support/MessageBoxes.h"
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
#ifdef _WIN32
    const ovra::test::MessageBoxWatchdog watchdog;
#endif
    return RUN_ALL_TESTS();
}
