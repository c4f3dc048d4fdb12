// Shelf's component: a library of playlists, stations and CD drives. It also takes what is dropped on other windows.
#pragma once

#include "PluginKit/BaseComponent.h"

namespace ovra {

class BasicLibrary final : public BaseComponent
{
public:
    explicit BasicLibrary(OvraCoreBase* core);

    bool HandleMessage(ComponentMessage* message) override;

private:
    void CreateWindows() override;
    void AddMenuItems() override;
    void Shutdown() override;

    void OnDropped(const ComponentMessage& message);
};

} // namespace ovra
