/*
 * Builds real Windows menus through PopupMenu and checks the ids, positions, check marks and
 * submenus that result. Describe turns a menu into one line of text, calling itself for submenus,
 * so a single comparison covers the whole structure.
 */
#include "Host/PopupMenu.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

// "a *b - c(d e)": a star for a check mark, brackets for a submenu.
std::wstring Describe(HMENU menu)
{
    std::wstring text;
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
    {
        wchar_t label[32] = {};
        text += position > 0 ? L" " : L"";
        text += GetMenuState(menu, position, MF_BYPOSITION) & MF_CHECKED ? L"*" : L"";
        // A separator has no text, so the length of 0 stands for it.
        text += GetMenuStringW(menu, position, label, 32, MF_BYPOSITION) > 0 ? label : L"-";
        if (const HMENU submenu = GetSubMenu(menu, position))
            text += L'(' + Describe(submenu) + L')';
    }
    return text;
}

TEST(PopupMenu, NumbersPlacesAndFindsItsItems)
{
    PopupMenu menu;
    // Ids start at 1, which leaves 0 free to mean that nothing was found.
    EXPECT_EQ(menu.AddItem(L"-"), 1u);
    const unsigned parent = menu.AddItem(L"&parent");
    const unsigned second = menu.AddItem(L"second", {.insertBefore = parent, .parent = parent});
    const unsigned first = menu.AddItem(L"first", {.insertBefore = second, .parent = parent});
    const unsigned before = menu.AddItem(L"before", {.insertBefore = parent});
    // An unknown parent or neighbour adds nothing to the menu.
    menu.AddItem(L"orphan", {.parent = 99});
    menu.AddItem(L"lost", {.insertBefore = 99});
    menu.CheckItem(second, true);
    EXPECT_EQ(Describe(menu.GetHandle()), L"- before &parent(first *second)");

    EXPECT_EQ(menu.FindItemId(L"before", false), before);
    // With true, the search gives the item after the match. "second" is the last of its submenu,
    // so it yields 0.
    EXPECT_EQ(menu.FindItemId(L"before", true), parent);
    EXPECT_EQ(menu.FindItemId(L"first", false), first);
    EXPECT_EQ(menu.FindItemId(L"second", true), 0u);
    EXPECT_EQ(menu.FindItemId(L"First", false), 0u);
    EXPECT_EQ(menu.FindItemId(L"parent", true), 0u);
}

TEST(PopupMenu, ASubmenuGoesWithItsLastItemAndReturnsWithTheNext)
{
    PopupMenu menu;
    const unsigned parent = menu.AddItem(L"parent");
    menu.RemoveItem(menu.AddItem(L"child", {.parent = parent}));
    menu.RemoveItem(99);
    EXPECT_EQ(Describe(menu.GetHandle()), L"parent");

    // The removed child had id 2, and its number is not given out again.
    EXPECT_EQ(menu.AddItem(L"again", {.parent = parent}), 3u);
    EXPECT_EQ(Describe(menu.GetHandle()), L"parent(again)");
    menu.RemoveItem(parent);
    EXPECT_EQ(Describe(menu.GetHandle()), L"");
}

} // namespace
} // namespace ovra::test
