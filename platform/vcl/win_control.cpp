#include "platform/vcl/win_control.h"

#include "platform/vcl/control_host.h"
#include "platform/vcl/property_setters.h"

#include <algorithm>
#include <limits>

namespace {

// How many times Realign lays the children out before it stops. Placing a
// child can change its size (an auto-sized control, an OnResize handler),
// which asks the parent to align again; a layout settles in two or three
// passes. Rules that fight each other (two children each resizing when the
// other moves) never settle: the bound ends the loop and keeps the last
// layout, rather than hanging the program.
constexpr int kMaxAlignPasses = 8;

// The sort key of a child whose description stored no TabOrder: after
// every stored one.
constexpr int kNoStoredTabOrder = std::numeric_limits<int>::max();

}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl()
{
    // Children owned elsewhere must not keep pointing at this control.
    while (!controls_.empty())
        controls_.back()->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl& control)
{
    controls_.push_back(&control);
    if (auto* win = dynamic_cast<TWinControl*>(&control))
        tabList_.push_back(win);
}

void TWinControl::RemoveControl(TControl& control)
{
    std::erase(controls_, &control);
    if (auto* win = dynamic_cast<TWinControl*>(&control))
        std::erase(tabList_, win);
}

void TWinControl::MoveControl(TControl& control, bool toFront)
{
    std::erase(controls_, &control);
    if (toFront)
        controls_.push_back(&control);
    else
        controls_.insert(controls_.begin(), &control);
}

std::vector<TControl*> TWinControl::PaintOrder() const
{
    std::vector<TControl*> order;
    order.reserve(controls_.size());
    for (TControl* c : controls_)
        if (!c->IsWindowed())
            order.push_back(c);
    for (TControl* c : controls_)
        if (c->IsWindowed())
            order.push_back(c);
    return order;
}

TControl* TWinControl::ControlAtPos(TPoint p) const
{
    const std::vector<TControl*> order = PaintOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        TControl* c = *it;
        if (c->Visible() && c->Enabled() && c->BoundsRect().Contains(p) &&
            c->HitTest({p.x - c->Left(), p.y - c->Top()}))
            return c;
    }
    return nullptr;
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    const auto& list = Parent()->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    if (Loading()) {
        storedTabOrder_ = order;  // applied once the whole description is read
        return;
    }
    if (!Parent())
        return;
    auto& list = Parent()->tabList_;
    std::erase(list, this);
    const auto pos = std::clamp<std::ptrdiff_t>(order, 0, static_cast<std::ptrdiff_t>(list.size()));
    list.insert(list.begin() + pos, this);
}

std::vector<TWinControl*> TWinControl::TabList() const
{
    return tabList_;
}

bool TWinControl::CanFocus() const
{
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return Host() != nullptr;
}

bool TWinControl::Focused() const
{
    const ControlHost* host = Host();
    return host && host->ActiveControl() == this;
}

void TWinControl::SetFocus()
{
    if (ControlHost* host = Host())
        host->SetActiveControl(this);
}

bool TWinControl::KeyDown(TKey, TShiftState)
{
    return false;
}

void TWinControl::KeyPress(const AnsiString&) {}

void TWinControl::EnableAlign()
{
    if (alignDisabled_ > 0 && --alignDisabled_ == 0 && alignPending_)
        Realign();
}

void TWinControl::Realign()
{
    if (alignDisabled_ > 0 || Loading()) {
        alignPending_ = true;
        return;
    }
    // Aligning moves children, which may ask for another pass; run passes
    // until the layout settles (or kMaxAlignPasses) instead of recursing.
    ++alignDisabled_;
    int passes = 0;
    do {
        alignPending_ = false;
        AlignControls();
    } while (alignPending_ && ++passes < kMaxAlignPasses);
    alignPending_ = false;
    --alignDisabled_;
}

void TWinControl::AlignControls()
{
    TRect rect = AlignRect();
    // Within one alignment the controls are placed in order of their
    // position; ties keep creation order for top and left and reverse it
    // for bottom and right.
    const auto before = [](TAlign align, const TControl* a, const TControl* b) {
        switch (align) {
        case alTop: return a->Top() < b->Top();
        case alBottom: return a->Top() + a->Height() >= b->Top() + b->Height();
        case alLeft: return a->Left() < b->Left();
        case alRight: return a->Left() + a->Width() >= b->Left() + b->Width();
        default: return false;
        }
    };
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        for (TControl* c : controls_) {
            if (c->Align() != align || !c->Visible())
                continue;
            auto pos = std::find_if(list.begin(), list.end(), [&](TControl* other) { return before(align, c, other); });
            list.insert(pos, c);
        }
        for (TControl* c : list) {
            switch (align) {
            case alTop:
                c->SetBounds(rect.Left, rect.Top, rect.Width(), c->Height());
                rect.Top += c->Height();
                break;
            case alBottom:
                rect.Bottom -= c->Height();
                c->SetBounds(rect.Left, rect.Bottom, rect.Width(), c->Height());
                break;
            case alLeft:
                c->SetBounds(rect.Left, rect.Top, c->Width(), rect.Height());
                rect.Left += c->Width();
                break;
            case alRight:
                rect.Right -= c->Width();
                c->SetBounds(rect.Right, rect.Top, c->Width(), rect.Height());
                break;
            case alClient:
                c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
                break;
            case alNone: break;
            }
        }
    }
}

void TWinControl::BoundsChanged(const TRect& old)
{
    if (old.Width() != Width() || old.Height() != Height())
        Realign();
    TControl::BoundsChanged(old);
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl* child : controls_)
        if (child->ParentFont())
            child->ParentFontChanged();
}

void TWinControl::FixupTabList()
{
    // Children with a stored order take it; the rest keep creation order
    // after them.
    std::stable_sort(tabList_.begin(), tabList_.end(), [](const TWinControl* a, const TWinControl* b) {
        const auto key = [](const TWinControl* c) {
            return c->storedTabOrder_ < 0 ? kNoStoredTabOrder : c->storedTabOrder_;
        };
        return key(a) < key(b);
    });
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    FixupTabList();
    Realign();
}

const PropertyTable& TWinControl::Properties()
{
    static const PropertyTable table = [] {
        PropertyTable t{"TWinControl", &TControl::Properties(), {}};
        t.setters["TabOrder"] =
            On<TWinControl>([](TWinControl& c, const DfmValue& v, auto&) { c.SetTabOrder(IntegerValue(v)); });
        t.setters["TabStop"] = On<TWinControl>([](TWinControl& c, const DfmValue& v, auto&) { c.SetTabStop(BoolValue(v)); });
        return t;
    }();
    return table;
}
