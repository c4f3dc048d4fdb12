// One node of a settings tree. Children keep their order, and several may share a name; names match in any case.
#pragma once

#include "Base/Text.h"

#include <algorithm>
#include <list>
#include <map>
#include <ranges>
#include <string>
#include <utility>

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

    // Takes a node with all that it holds as the last child.
    SettingsNode& AppendNode(SettingsNode&& node)
    {
        SettingsNode& child = m_children.emplace_back(std::move(node));
        m_index.emplace(child.m_name, &child);
        return child;
    }

    // For a reader that finds out late where an element ended: moves this node's last `count` children to the end of
    // `to`'s, in their order. The cost is in the children moved alone.
    void MoveLastChildrenTo(SettingsNode& to, std::size_t count)
    {
        auto from = m_children.end();
        for (std::size_t moved = 0; moved < count && from != m_children.begin(); ++moved)
        {
            --from;
            // Children of one name stand in the index in their order, so the last of them is the one to go. Asked by
            // the key's own type: the search by another walks every child of that name.
            const auto [named, end] = m_index.equal_range(std::wstring_view{from->m_name});
            auto entry = std::prev(end);
            if (entry->second != &*from)
                entry = std::find_if(named, end, [&](const auto& indexed) { return indexed.second == &*from; });
            m_index.erase(entry);
        }
        for (auto child = from; child != m_children.end(); ++child)
            to.m_index.emplace(child->m_name, &*child);
        to.m_children.splice(to.m_children.end(), m_children, from, m_children.end());
    }

    // Moves the children that match to the end of `to`'s, keeping both in order.
    template <typename Predicate>
    void MoveChildrenIf(SettingsNode& to, Predicate matches)
    {
        bool moved = false;
        for (auto child = m_children.begin(); child != m_children.end();)
        {
            const auto next = std::next(child);
            if (matches(std::as_const(*child)))
            {
                to.m_index.emplace(child->m_name, &*child);
                to.m_children.splice(to.m_children.end(), m_children, child);
                moved = true;
            }
            child = next;
        }
        if (!moved)
            return;
        m_index.clear();
        for (SettingsNode& child : m_children)
            m_index.emplace(child.m_name, &child);
    }

private:
    std::wstring m_name;
    std::wstring m_value;
    std::list<SettingsNode> m_children;
    std::multimap<std::wstring_view, SettingsNode*, LessNoCase> m_index; // the library has one child per entry
};

} // namespace ovra
