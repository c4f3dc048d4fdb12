// Makes COM usable on the calling thread until the end of the scope, whether or not it already was.
#pragma once

#include "Base/Win32.h"

#include <objbase.h>

namespace ovra {

class ComApartment
{
public:
    ComApartment() : m_entered(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    ~ComApartment()
    {
        if (m_entered)
            CoUninitialize();
    }

private:
    bool m_entered;
};

} // namespace ovra
