// Songbook's options page: the skin in use, repeat and random, and a way to get the window back.
#pragma once

#include "PluginKit/ComponentConfigWindow.h"

namespace ovra {

class BasicPlaylist;

class PlaylistConfig : public ComponentConfigWindow
{
public:
    explicit PlaylistConfig(BasicPlaylist& component);

    bool OnCommand(HWND window, int id, HWND control, int code) override;
    void LoadSettings() override;
    void SaveSettings() override;
    void UpdateControls() override;

private:
    BasicPlaylist& m_component;
};

} // namespace ovra
