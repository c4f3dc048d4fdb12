// The system's sound devices, through WASAPI in shared mode.
#pragma once

#include "Audio/Output/Sink.h"

#include <memory>
#include <string>
#include <vector>

namespace ovra::audio {

struct Endpoint
{
    std::wstring id;
    std::wstring name;
};

// The devices that can play now.
std::vector<Endpoint> ListEndpoints();

// An empty identifier is the default device. Null on failure. The sink belongs to the calling thread.
std::unique_ptr<Sink> OpenEndpoint(const std::wstring& id, int frequency);

} // namespace ovra::audio
