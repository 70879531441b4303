// The frame's stored description: components, parents, stored bounds,
// alignment, pictures, visibility, form-level properties and the stacking
// order it creates.
#include "frame_fixture.h"

#include "platform/text/encoding.h"
#include "platform/vcl/hint_window.h"

#include <chrono>

namespace {

struct StoredPiece {
    const char* name;
    const char* parent;
    TRect bounds;  // relative to the parent, as read (no layout has run yet)
    TAlign align;
    bool autoSize;
    TPoint picture;  // picture size, {0, 0} for none
    bool visible;
    const char* events;  // the events bound to a handler
};

// Title pieces and hit areas hold no picture until the window is activated;
// the title pieces reach no handler.
const StoredPiece kStoredPieces[] = {
    {"LeftImage", "NeoForm", Bounds(0, 40, 10, 301), alLeft, false, {10, 800}, true, "Down Move Up"},
    {"RightImage", "NeoForm", Bounds(523, 40, 13, 301), alRight, true, {13, 800}, true, "Down Move Up"},
    {"GetFTopLeftImage", "NeoForm", Bounds(79, 185, 81, 40), alNone, false, {81, 49}, false, ""},
    {"GetFTopCenterImage", "NeoForm", Bounds(160, 185, 211, 40), alNone, false, {1024, 49}, false, ""},
    {"GetFTopRightImage", "NeoForm", Bounds(371, 185, 94, 40), alNone, false, {94, 49}, false, ""},
    {"TopPanel", "NeoForm", Bounds(0, 0, 536, 40), alTop, false, {0, 0}, true, "Resize"},
    {"CaptionLabel", "TopPanel", Bounds(85, 10, 356, 31), alNone, false, {0, 0}, true, "DblClick Down Move Up"},
    {"TopCenterImage", "TopPanel", Bounds(80, 0, 1024, 40), alNone, false, {0, 0}, true, ""},
    {"TopRightImage", "TopPanel", Bounds(442, 0, 94, 40), alNone, true, {0, 0}, true, ""},
    {"TopLeftImage", "TopPanel", Bounds(0, 0, 81, 40), alNone, true, {0, 0}, true, ""},
    {"ControlBoxImage", "TopPanel", Bounds(4, 5, 37, 21), alNone, false, {0, 0}, true, "DblClick"},
    {"TopImage", "TopPanel", Bounds(0, 0, 536, 6), alTop, false, {0, 0}, true, "Down Move Up"},
    {"MinImage", "TopPanel", Bounds(484, 4, 17, 19), alNone, true, {17, 19}, true, "Click"},
    {"RestoreImage", "TopPanel", Bounds(501, 4, 17, 19), alNone, true, {17, 19}, false, "Click"},
    {"MaxImage", "TopPanel", Bounds(501, 4, 17, 19), alNone, true, {17, 19}, true, "Click"},
    {"CloseImage", "TopPanel", Bounds(518, 4, 17, 19), alNone, true, {17, 19}, true, "Click"},
    {"BottomPanel", "NeoForm", Bounds(0, 341, 536, 12), alBottom, false, {0, 0}, true, "Resize"},
    {"BottomLeftImage", "BottomPanel", Bounds(0, 0, 10, 12), alNone, false, {10, 12}, true, "Down Move Up"},
    {"BottomCenterImage", "BottomPanel", Bounds(8, 0, 1024, 12), alNone, true, {1024, 12}, true, "Down Move Up"},
    {"BottomRightImage", "BottomPanel", Bounds(524, 0, 12, 12), alRight, false, {13, 12}, true, "Down Move Up"},
};

std::string BoundEvents(const TControl& c)
{
    std::string events;
    const auto add = [&](bool bound, const char* name) {
        if (bound)
            events += events.empty() ? name : std::string(" ") + name;
    };
    add(bool(c.OnClick), "Click");
    add(bool(c.OnDblClick), "DblClick");
    add(bool(c.OnMouseDown), "Down");
    add(bool(c.OnMouseMove), "Move");
    add(bool(c.OnMouseUp), "Up");
    add(bool(c.OnResize), "Resize");
    return events;
}

std::vector<std::string> ChildNames(const TWinControl& parent)
{
    std::vector<std::string> names;
    for (int i = 0; i < parent.ControlCount(); ++i)
        names.push_back(parent.Controls(i)->Name());
    return names;
}

TEST_F(FrameTest, DescriptionCreatesEveryPieceAsStored)
{
    TNeoForm* form = CreateFrame();
    ASSERT_EQ(form->ComponentCount(), static_cast<int>(std::size(kStoredPieces)));
    for (const StoredPiece& expected : kStoredPieces) {
        SCOPED_TRACE(expected.name);
        auto* piece = dynamic_cast<TControl*>(form->FindComponent(expected.name));
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(piece->Parent(), nullptr);
        EXPECT_EQ(piece->Parent()->Name(), expected.parent);
        EXPECT_EQ(piece->BoundsRect(), expected.bounds);
        EXPECT_EQ(piece->Align(), expected.align);
        EXPECT_EQ(piece->AutoSize(), expected.autoSize);
        EXPECT_EQ(piece->Visible(), expected.visible);
        EXPECT_EQ(BoundEvents(*piece), expected.events);
        if (auto* image = dynamic_cast<TImage*>(piece)) {
            EXPECT_EQ((TPoint{image->Picture().Width(), image->Picture().Height()}), expected.picture);
        }
    }

    // Stored order within a parent is creation and stacking order.
    EXPECT_EQ(ChildNames(*form), (std::vector<std::string>{"LeftImage", "RightImage", "GetFTopLeftImage",
                                                            "GetFTopCenterImage", "GetFTopRightImage", "TopPanel",
                                                            "BottomPanel"}));

    for (TPanel* bar : {form->TopPanel, form->BottomPanel}) {
        EXPECT_EQ(bar->BevelOuter(), bvNone);
        EXPECT_EQ(bar->BevelInner(), bvNone);
        EXPECT_EQ(bar->Caption(), "");
        EXPECT_EQ(bar->Color(), clBtnFace);
    }

    const TLabel& caption = *form->CaptionLabel;
    EXPECT_EQ(caption.Alignment(), taCenter);
    EXPECT_TRUE(caption.Transparent());
    EXPECT_FALSE(caption.ParentFont());
    EXPECT_EQ(caption.Font(), (TFont{Utf8ToAnsi("宋体"), -12, DEFAULT_CHARSET, clWhite, 0}));
}

TEST_F(FrameTest, DescriptionSetsTheFormLevelProperties)
{
    TNeoForm* form = CreateFrame();
    EXPECT_EQ(form->Name(), "NeoForm");
    EXPECT_EQ(form->BoundsRect(), Bounds(201, 142, 536, 353));
    EXPECT_EQ(form->BorderStyle(), bsNone);
    EXPECT_EQ(form->BorderIcons(), biSystemMenu | biMinimize | biMaximize);  // not stored: the default
    EXPECT_EQ(form->Position(), poDesigned);
    EXPECT_EQ(form->Font(), (TFont{Utf8ToAnsi("宋体"), -12, DEFAULT_CHARSET, clWindowText, 0}));
    EXPECT_FALSE(form->OldCreateOrder());
    EXPECT_EQ(form->PixelsPerInch(), 96);
    EXPECT_EQ(form->Caption(), "");
    EXPECT_TRUE(form->OnCanResize && form->OnCreate && form->OnResize && form->OnShow);
}

TEST_F(FrameTest, StackingOrderIsStoredOrderUntilTheFirstLayout)
{
    TProbeFrame* form = CreateFrame();
    EXPECT_EQ(ChildNames(*form->TopPanel),
              (std::vector<std::string>{"CaptionLabel", "TopCenterImage", "TopRightImage", "TopLeftImage",
                                        "ControlBoxImage", "TopImage", "MinImage", "RestoreImage", "MaxImage",
                                        "CloseImage"}));

    form->Show();
    EXPECT_EQ(ChildNames(*form->TopPanel),
              (std::vector<std::string>{"TopCenterImage", "CaptionLabel", "TopRightImage", "TopLeftImage",
                                        "ControlBoxImage", "TopImage", "MinImage", "RestoreImage", "MaxImage",
                                        "CloseImage"}));
    EXPECT_EQ(ChildNames(*form->BottomPanel),
              (std::vector<std::string>{"BottomLeftImage", "BottomCenterImage", "BottomRightImage"}));

    // Each layout puts the caption and the middle title piece back beneath the rest.
    form->CaptionLabel->BringToFront();
    form->TopCenterImage->BringToFront();
    form->SetWidth(500);
    EXPECT_EQ(ChildNames(*form->TopPanel),
              (std::vector<std::string>{"TopCenterImage", "CaptionLabel", "TopRightImage", "TopLeftImage",
                                        "ControlBoxImage", "TopImage", "MinImage", "RestoreImage", "MaxImage",
                                        "CloseImage"}));
}

TEST_F(FrameTest, OnlyTheFourButtonsShowHintsWhateverTheirParentSays)
{
    TProbeFrame* form = ShowFrame();
    EXPECT_FALSE(form->ShowHint());
    EXPECT_FALSE(form->TopPanel->ShowHint());
    const auto hintAt = [&](int x, int y) -> AnsiString {
        headless->MoveMouse(At(*form, x, y));
        headless->AdvanceClock(std::chrono::milliseconds(600));
        app->RunDueTimers();
        const THintWindow* hint = form->VisibleHint();
        return hint ? hint->Caption() : "(none)";
    };
    EXPECT_EQ(hintAt(481 + 8, 12), Utf8ToAnsi("最小化"));
    EXPECT_EQ(hintAt(498 + 8, 12), Utf8ToAnsi("最大化"));
    EXPECT_EQ(hintAt(515 + 8, 12), Utf8ToAnsi("关闭"));
    EXPECT_EQ(hintAt(60, 30), "(none)");   // TopLeftImage
    EXPECT_EQ(hintAt(5, 100), "(none)");   // LeftImage
    EXPECT_EQ(hintAt(300, 20), "(none)");  // CaptionLabel

    form->SetWindowState(wsMaximized);
    EXPECT_EQ(hintAt(form->Width() - 38 + 8, 12), Utf8ToAnsi("还原"));
}

}  // namespace
