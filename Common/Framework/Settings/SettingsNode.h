// One node of a settings tree. Children keep their order, and several may share a name; names match in any case.
#pragma once

#include "Base/Text.h"

#include <algorithm>
#include <list>
#include <map>
#include <ranges>
#include <string>

namespace ovra {

class SettingsNode
{
public:
    // Deeper nodes are not kept, so no walk over a tree can exhaust the stack.
    static constexpr int kMaxDepth = 200;

    explicit SettingsNode(std::wstring name = {}, std::wstring value = {})
        : m_name(std::move(name)), m_value(std::move(value))
    {}
    SettingsNode(SettingsNode&&) = default;
    SettingsNode& operator=(SettingsNode&&) = default;

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetValue() const { return m_value; }
    void SetValue(std::wstring_view value) { m_value = value; }

    bool IsLeaf() const { return m_children.empty(); }
    const std::list<SettingsNode>& GetChildren() const { return m_children; }

    // Pointers to the children of that name, in order.
    auto ChildrenNamed(std::wstring_view name) const
    {
        const auto [first, last] = m_index.equal_range(name);
        return std::ranges::subrange(first, last) | std::views::values;
    }

    SettingsNode& AppendChild(std::wstring name, std::wstring value = {})
    {
        SettingsNode& child = m_children.emplace_back(std::move(name), std::move(value));
        m_index.emplace(child.m_name, &child);
        return child;
    }

    // Moves this node's children from `first` on to the end of `to`'s, in their order. For a reader that finds out
    // late where an element ended.
    void MoveChildrenTo(SettingsNode& to, const SettingsNode& first)
    {
        auto from = std::ranges::find_if(m_children, [&](const SettingsNode& child) { return &child == &first; });
        for (auto child = from; child != m_children.end(); ++child)
        {
            const auto [named, end] = m_index.equal_range(child->m_name);
            m_index.erase(std::find_if(named, end, [&](const auto& entry) { return entry.second == &*child; }));
            to.m_index.emplace(child->m_name, &*child);
        }
        to.m_children.splice(to.m_children.end(), m_children, from, m_children.end());
    }

private:
    std::wstring m_name;
    std::wstring m_value;
    std::list<SettingsNode> m_children;
    std::multimap<std::wstring_view, SettingsNode*, LessNoCase> m_index; // the library has one child per entry
};

} // namespace ovra
