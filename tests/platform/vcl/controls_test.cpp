#include "headless_fixture.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/vcl/button.h"
#include "platform/vcl/control_font.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/hint_window.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/menu_popup.h"
#include "platform/vcl/panel.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;

// A shown 400 x 300 form at (50, 50) holding a panel with an edit, a
// button and an image.
class ControlsTest : public HeadlessTest {
protected:
    ControlsTest()
    {
        form = app->Create<TForm>();
        form->SetBounds(50, 50, 400, 300);
        panel = Add<TPanel>(form, Bounds(0, 0, 400, 300));
        edit = Add<TEdit>(panel, Bounds(20, 20, 200, 21));
        button = Add<TButton>(panel, Bounds(20, 60, 75, 25));
        image = Add<TImage>(panel, Bounds(250, 20, 100, 100));
        button->OnClick = [this](TObject*) { ++clicks; };
        form->Show();
    }

    template <typename T>
    T* Add(TWinControl* parent, const TRect& bounds)
    {
        T* c = form->Create<T>();
        c->SetParent(parent);
        c->SetBoundsRect(bounds);
        return c;
    }

    // Screen point of a point in `c`'s client area.
    TPoint On(const TControl& c, int x, int y) const { return c.ClientToScreen({x, y}); }

    std::uint32_t PixelAt(int x, int y) const { return form->Frame()->At(x, y); }

    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TEdit* edit = nullptr;
    TButton* button = nullptr;
    TImage* image = nullptr;
    int clicks = 0;
};

TEST_F(ControlsTest, ButtonLooksPressedWhileHeldOverItAndClicksOnReleaseOverIt)
{
    headless->MoveMouse(On(*button, 10, 10));
    headless->PressMouse();
    EXPECT_TRUE(button->Pressed());
    headless->MoveMouse(On(*button, 100, 10));  // dragged off: released look
    EXPECT_FALSE(button->Pressed());
    headless->MoveMouse(On(*button, 20, 12));   // and back on
    EXPECT_TRUE(button->Pressed());
    headless->ReleaseMouse();
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(clicks, 1);

    headless->Drag(On(*button, 10, 10), On(*button, 10, 100));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->ActiveControl(), button);  // a press focuses it

    headless->PressKey(VK_SPACE);
    headless->PressKey(VK_RETURN);
    headless->PressKey('A');
    EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, EditTakesTypingSelectionAndTheClipboard)
{
    edit->SetText("hello world");
    headless->Click(On(*edit, 3 + 1, 10));  // just after the first character
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(edit->SelStart(), 0);
    headless->PressKey(VK_END);
    headless->PressKey(VK_LEFT, ssShift | ssCtrl);
    EXPECT_EQ(edit->SelText(), "world");
    headless->PressKey('C', ssCtrl);
    EXPECT_EQ(headless->SystemClipboard().Text(), "world");
    headless->PressKey(VK_HOME);
    headless->PressKey('V', ssCtrl);
    EXPECT_EQ(edit->Text(), "worldhello world");
    headless->PressKey('Z', ssCtrl);
    EXPECT_EQ(edit->Text(), "hello world");

    // Pasted line breaks end a single-line paste; typed text replaces the selection.
    headless->SystemClipboard().SetText("第一行\r\nsecond");
    headless->PressKey('A', ssCtrl);
    headless->PressKey('V', ssCtrl);
    EXPECT_EQ(edit->Text(), Utf8ToAnsi("第一行"));
    headless->PressKey('A', ssCtrl);
    headless->TypeText("x");
    EXPECT_EQ(edit->Text(), "x");
    headless->PressKey('A', ssCtrl);
    headless->PressKey('X', ssCtrl);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(headless->SystemClipboard().Text(), "x");
}

TEST_F(ControlsTest, EditRaisesOnChangeOnlyWhenItsTextChanges)
{
    edit->SetText("abc");
    edit->SetFocus();
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    headless->PressKey(VK_END);
    headless->PressKey(VK_LEFT, ssShift);
    headless->TypeText("c");  // the selection over itself
    EXPECT_EQ(edit->SelLength(), 0);
    headless->SystemClipboard().SetText("abc");
    headless->PressKey('A', ssCtrl);
    headless->PressKey('V', ssCtrl);
    edit->SetText("abc");
    EXPECT_EQ(changes, 0);
    headless->PressKey(VK_END);
    headless->PressKey(VK_LEFT, ssShift);
    headless->TypeText("d");
    EXPECT_EQ(edit->Text(), "abd");
    EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, EditSelectsWithTheMouseAndWordsOnDoubleClick)
{
    edit->SetText("alpha beta");
    const int right = edit->Width() - 10;
    headless->Drag(On(*edit, 2, 10), On(*edit, right, 10));
    EXPECT_EQ(edit->SelText(), "alpha beta");

    int betaX = 0;
    while (edit->PositionAt(betaX) < 8)
        ++betaX;
    headless->DoubleClick(On(*edit, betaX, 10));
    EXPECT_EQ(edit->SelText(), "beta");
}

TEST_F(ControlsTest, EditMapsClicksToCharacterBoundariesInMultiByteText)
{
    // 中 is two bytes, 😀 four (GB18030), then ASCII; a stray byte that does
    // not decode still takes one position.
    edit->SetText(Utf8ToAnsi("中😀ab") + "\xFF" + "c");
    const gfx::Font& font = RenderFont(edit->Font());
    const int left = 3;  // the edge and padding before the text
    const int wide = font.TextWidth(U"中");
    const int emoji = font.TextWidth(U"😀");
    const int a = font.TextWidth(U"a");
    struct Case {
        int x;
        std::size_t position;
    };
    const Case cases[] = {
        {left, 0},
        {left + wide / 2 - 1, 0},
        {left + wide / 2 + 1, 2},
        {left + wide + emoji - 1, 6},
        {left + wide + emoji + a + 1, 7},
        {left + 1000, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(edit->PositionAt(c.x), c.position) << c.x;

    headless->Click(On(*edit, left + wide + 1, 10));
    headless->PressKey(VK_RIGHT, ssShift);
    EXPECT_EQ(edit->SelText(), Utf8ToAnsi("😀"));
}

TEST_F(ControlsTest, ControlsThatUseTheirParentsFontFollowItsChanges)
{
    auto* label = Add<TLabel>(panel, Bounds(20, 200, 10, 10));
    label->SetCaption("Keltmere");
    edit->SetText("Keltmere");
    const int labelWidth = label->Width();
    const std::size_t middle = edit->PositionAt(3 + RenderFont(edit->Font()).TextWidth(U"Kelt"));
    EXPECT_EQ(middle, 4u);

    TFont bigger = panel->Font();
    bigger.Height = -19;
    panel->SetFont(bigger);
    EXPECT_GT(label->Width(), labelWidth);  // re-sized to its caption in the new font
    EXPECT_EQ(edit->PositionAt(3 + RenderFont(edit->Font()).TextWidth(U"Kelt")), 4u);
    EXPECT_EQ(edit->PositionAt(3 + RenderFont(bigger).TextWidth(U"Kelt")), 4u);
    EXPECT_GT(RenderFont(bigger).TextWidth(U"Kelt"), RenderFont(form->Font()).TextWidth(U"Kelt"));
}

TEST_F(ControlsTest, EditScrollsToKeepTheCaretInView)
{
    edit->SetFocus();
    headless->TypeText(std::string(200, 'w'));
    // The end, where the caret is, shows at the right; the start has
    // scrolled out at the left.
    EXPECT_EQ(edit->PositionAt(edit->Width() - 4), 200u);
    EXPECT_GT(edit->PositionAt(4), 150u);
    headless->PressKey(VK_HOME);
    EXPECT_EQ(edit->PositionAt(4), 0u);
}

TEST_F(ControlsTest, EditCaretBlinksOnlyWhileFocused)
{
    edit->SetFocus();
    EXPECT_TRUE(edit->CaretVisible());
    headless->AdvanceClock(600ms);
    app->RunDueTimers();
    EXPECT_FALSE(edit->CaretVisible());
    headless->AdvanceClock(600ms);
    app->RunDueTimers();
    EXPECT_TRUE(edit->CaretVisible());

    button->SetFocus();
    EXPECT_FALSE(edit->CaretVisible());
    // No timer is left running for the edit.
    EXPECT_FALSE(app->RunDueTimers().has_value());
}

// As native single-line edits: the selection shows only while the window is
// active, and comes back, unchanged, when it is active again.
TEST_F(ControlsTest, EditHidesItsSelectionWhileTheWindowIsInactive)
{
    const std::uint32_t highlight = gfx::ColorToArgb(clHighlight);
    const auto highlighted = [&] {
        form->UpdateNow();
        int count = 0;
        const TPoint origin = edit->ClientToForm({0, 0});
        for (int y = origin.y; y < origin.y + edit->Height(); ++y)
            for (int x = origin.x; x < origin.x + edit->Width(); ++x)
                count += PixelAt(x, y) == highlight;
        return count;
    };
    edit->SetText("Hello, world");
    edit->SetFocus();
    edit->SelectAll();
    ASSERT_TRUE(form->Active());
    EXPECT_GT(highlighted(), 0);

    TForm* other = app->Create<TForm>();
    other->SetBounds(600, 50, 100, 100);
    other->Show();  // takes the activation
    ASSERT_FALSE(form->Active());
    EXPECT_EQ(highlighted(), 0);
    EXPECT_TRUE(edit->Focused()) << "the form keeps its focused control";

    headless->Click(On(*panel, 300, 250));  // back to the first form, on no control
    ASSERT_TRUE(form->Active());
    EXPECT_GT(highlighted(), 0);
    EXPECT_EQ(edit->SelLength(), 12);
}

TEST_F(ControlsTest, EditRightClickMenuRunsItsCommands)
{
    edit->SetText("copy me");
    headless->Click(On(*edit, 10, 10), mbRight);
    const TMenuPopup* menu = edit->ContextMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<bool> enabled;
    for (const auto& item : menu->Items())
        if (!item.caption.empty())
            enabled.push_back(item.enabled);
    // Undo, Cut, Copy, Paste, Delete, Select All: nothing selected yet,
    // the clipboard empty.
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, false, true}));

    headless->PressKey('A');  // the accelerator of Select All
    EXPECT_EQ(edit->ContextMenu(), nullptr);
    EXPECT_EQ(edit->SelText(), "copy me");

    headless->Click(On(*edit, 10, 10), mbRight);
    menu = edit->ContextMenu();
    ASSERT_NE(menu, nullptr);
    // Click "Copy": the fourth row (after Undo and a separator line, Cut).
    const TPoint menuOrigin = menu->ClientToScreen({0, 0});
    headless->MoveMouse({menuOrigin.x + 30, menuOrigin.y + 3 + 20 + 8 + 20 + 10});
    headless->Click({menuOrigin.x + 30, menuOrigin.y + 3 + 20 + 8 + 20 + 10});
    EXPECT_EQ(headless->SystemClipboard().Text(), "copy me");
    EXPECT_EQ(edit->ContextMenu(), nullptr);

    // With text on the clipboard, Paste is enabled; the menu asks whether
    // there is text without taking it (it may be large).
    const int clipboardReads = headless->SystemClipboard().Reads();
    headless->Click(On(*edit, 10, 10), mbRight);
    ASSERT_NE(edit->ContextMenu(), nullptr);
    ASSERT_EQ(edit->ContextMenu()->Items()[4].caption, Utf8ToAnsi("粘贴"));
    EXPECT_TRUE(edit->ContextMenu()->Items()[4].enabled);
    EXPECT_EQ(headless->SystemClipboard().Reads(), clipboardReads);

    // A press outside closes the menu and reaches nothing else.
    int imageClicks = 0;
    image->OnClick = [&](TObject*) { ++imageClicks; };
    headless->Click(On(*image, 10, 10));
    EXPECT_EQ(edit->ContextMenu(), nullptr);
    EXPECT_EQ(imageClicks, 0);

    headless->Click(On(*edit, 10, 10), mbRight);
    headless->PressKey(VK_ESCAPE);
    EXPECT_EQ(edit->ContextMenu(), nullptr);
    EXPECT_EQ(edit->Text(), "copy me");
}

TEST_F(ControlsTest, HintsShowAfterAPauseForControlsWhoseHintShows)
{
    image->SetHint(Utf8ToAnsi("关闭"));
    image->SetShowHint(true);  // its own setting, whatever the parent says
    button->SetHint("not shown");
    headless->MoveMouse(On(*image, 10, 10));
    EXPECT_EQ(form->VisibleHint(), nullptr);
    headless->AdvanceClock(600ms);
    app->RunDueTimers();
    ASSERT_NE(form->VisibleHint(), nullptr);
    EXPECT_EQ(form->VisibleHint()->Caption(), Utf8ToAnsi("关闭"));

    headless->MoveMouse(On(*button, 10, 10));
    EXPECT_EQ(form->VisibleHint(), nullptr);
    headless->AdvanceClock(600ms);
    app->RunDueTimers();
    EXPECT_EQ(form->VisibleHint(), nullptr);

    // Showing hints on the panel makes the button's show too.
    panel->SetShowHint(true);
    headless->MoveMouse(On(*panel, 200, 200));
    headless->MoveMouse(On(*button, 10, 10));
    headless->AdvanceClock(600ms);
    app->RunDueTimers();
    ASSERT_NE(form->VisibleHint(), nullptr);
    EXPECT_EQ(form->VisibleHint()->Caption(), "not shown");
}

TEST_F(ControlsTest, PicturesDrawAtNaturalSizeClippedAndPiecesWithoutOneAreSeeThrough)
{
    panel->SetColor(clWhite);
    panel->SetBevelOuter(bvNone);
    const std::uint32_t white = gfx::ColorToArgb(clWhite);
    const std::uint32_t blue = gfx::ColorToArgb(RGBColor(0x33, 0x66, 0xCC));
    const auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8)
                return false;
        return true;
    };

    // 6 x 4 blue picture; an 18 x 12 test picture made of it is overkill:
    // one picture in pieces of different sizes shows every rule.
    TImage* source = Add<TImage>(panel, Bounds(0, 0, 1, 1));
    source->SetVisible(false);
    source->Picture().SetGraphic(TJPEGImage::FromPixels(gfx::Bitmap(6, 4, blue)));

    image->SetBounds(250, 20, 20, 20);  // bigger than the picture
    image->Picture().Assign(source->Picture());
    TImage* small = Add<TImage>(panel, Bounds(250, 60, 3, 2));  // smaller: clipped
    small->Picture().Assign(source->Picture());
    TImage* empty = Add<TImage>(panel, Bounds(250, 100, 20, 20));
    (void)empty;
    TImage* edge = Add<TImage>(panel, Bounds(397, 150, 20, 20));  // past the panel's edge
    edge->Picture().Assign(source->Picture());
    form->Refresh();

    struct Probe {
        int x, y;
        bool isBlue;
    };
    const Probe probes[] = {
        {250, 20, true}, {255, 23, true}, {256, 20, false}, {250, 24, false},  // natural size from the top-left
        {250, 60, true}, {252, 61, true}, {253, 60, false}, {250, 62, false},  // clipped to the piece
        {255, 105, false},                                                    // no picture: the panel shows
        {397, 150, true}, {399, 153, true},                                   // clipped to the parent
    };
    for (const Probe& p : probes)
        EXPECT_EQ(near(PixelAt(p.x, p.y), p.isBlue ? blue : white), true) << p.x << "," << p.y;
}

}  // namespace
