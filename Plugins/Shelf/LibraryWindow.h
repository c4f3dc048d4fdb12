// Shelf's window: it feeds the scanner, lists what that finds, and hands a double-clicked entry to the playlist.
#pragma once

#include "PluginKit/ComponentDialog.h"
#include "Shelf/LibraryFile.h"
#include "Shelf/LibraryList.h"
#include "Shelf/LibraryScanner.h"

namespace ovra {

class LibraryWindow final : public ComponentDialog
{
public:
    explicit LibraryWindow(BaseComponent& owner);
    ~LibraryWindow() override;

    // Creates the window, and queues the stored entries and then the default ones.
    void Init(HINSTANCE instance) override;

    // Offers a file, an address or a whole folder to the library.
    void Add(const std::wstring& path);

    // Asks the scanner and the icons' thread to stop, and waits for them together, until one deadline. Neither then
    // adds anything more; a thread that waits for a file is left behind.
    void StopWorkers();

    void SaveSettings() override;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnDestroy(HWND window) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnDropFiles(HDROP drop) override;
    bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
    bool OnLButtonUp(int x, int y, UINT keys) override;

private:
    static LRESULT CALLBACK SeekBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);

    void QueueDefaultEntries();
    void FlushPending();
    void OpenSelected();
    void RemoveSelected();
    void ClearLibrary();
    void SeekTo(int x, int width) const;

    LibraryFile m_file;
    LibraryList m_list;
    LibraryScanner m_scanner;
};

} // namespace ovra
