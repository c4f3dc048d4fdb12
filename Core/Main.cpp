#include "Core/Program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    return ovra::RunProgram(instance, commandLine);
}
