// Makes COM usable on the calling thread until the end of the scope, whether or not it already was.
#pragma once

#include "Base/Win32.h"

#include <objbase.h>

namespace ovra {

class ComApartment
{
public:
    explicit ComApartment(COINIT model = COINIT_APARTMENTTHREADED)
        : m_entered(SUCCEEDED(CoInitializeEx(nullptr, model)))
    {}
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
