// The base of the pages that are built around one list of tall rows. The list sorts itself, so a row is known by its
// record: the number under which it was added.
#pragma once

#include "Config/OvraConfigBaseDlg.h"
#include "Config/Pages/RowPainter.h"

#include <optional>

namespace ovra {

class ListPage : public OvraConfigBaseDlg
{
public:
    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;

protected:
    ListPage(OvraCore& core, int dialogId, int listId) : OvraConfigBaseDlg(core, dialogId), m_listId(listId) {}

    virtual RowLook DescribeRow(std::size_t record) const = 0;
    virtual void UpdateButtons() = 0;

    // Lists the records from 0 on, and selects the first row.
    void ShowRows(std::size_t count);

    // After records have changed: brings rows and buttons up to date.
    void ShowChanges();

    std::optional<std::size_t> GetSelectedRecord() const;
    HWND GetList() const { return GetItem(m_listId); }

private:
    int m_listId;
    std::optional<RowPainter> m_painter;
};

} // namespace ovra
