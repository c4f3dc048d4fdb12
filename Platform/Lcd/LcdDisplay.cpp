/*
 * Keeps a plain pointer to the attached display, null until one is attached.
 */
#include "Lcd/LcdDisplay.h"

namespace ovra {
namespace {

LcdDisplay* g_display = nullptr;

} // namespace

void AttachLcdDisplay(LcdDisplay* display)
{
    g_display = display;
}

LcdDisplay* FindLcdDisplay()
{
    return g_display;
}

} // namespace ovra
