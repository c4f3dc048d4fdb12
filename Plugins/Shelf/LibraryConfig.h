// Shelf's options page.
#pragma once

#include "PluginKit/ComponentConfigWindow.h"

namespace ovra {

// Adds just loading and saving to the base, and takes its constructors over unchanged.
class LibraryConfig final : public ComponentConfigWindow
{
public:
    using ComponentConfigWindow::ComponentConfigWindow;

    void LoadSettings() override;
    void SaveSettings() override;
};

} // namespace ovra
