#include "platform/vcl/tab_order.h"

#include "platform/vcl/win_control.h"

#include <algorithm>
#include <vector>

namespace {

void CollectTabOrder(const TWinControl& parent, std::vector<TWinControl*>& out)
{
    for (TWinControl* child : parent.TabList()) {
        out.push_back(child);
        CollectTabOrder(*child, out);
    }
}

}  // namespace

TWinControl* NextTabStop(const TWinControl& root, const TWinControl* from, bool forward)
{
    std::vector<TWinControl*> all;
    CollectTabOrder(root, all);
    std::vector<TWinControl*> stops;
    for (TWinControl* c : all)
        if (c->TabStop() && c->CanFocus())
            stops.push_back(c);
    if (stops.empty())
        return nullptr;
    const auto it = std::find(stops.begin(), stops.end(), from);
    if (it == stops.end())
        return forward ? stops.front() : stops.back();
    const std::size_t at = static_cast<std::size_t>(it - stops.begin());
    return stops[forward ? (at + 1) % stops.size() : (at + stops.size() - 1) % stops.size()];
}
