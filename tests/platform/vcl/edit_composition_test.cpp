// An edit with an input method: the composition drawn whole with its
// cursor, a selection replaced when composing starts, characters beyond
// code page 936, and the input rectangle the window is told, checked
// against where the cursor is drawn.
#include "headless_fixture.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/vcl/control_font.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/panel.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// 13 characters, 39 bytes of UTF-8: more than one of SDL's 31-byte pieces.
constexpr const char* kLong = "中华人民共和国中央人民政府";

class EditCompositionTest : public HeadlessTest {
protected:
    explicit EditCompositionTest(int scale = 1)
    {
        headless->SetScale(scale);
        form = app->Create<TForm>();
        form->SetBounds(50, 50, 400, 120);
        TPanel* panel = form->Create<TPanel>();
        panel->SetParent(form);
        panel->SetBounds(0, 0, 400, 120);
        edit = form->Create<TEdit>();
        edit->SetParent(panel);
        edit->SetBounds(20, 30, 265, 21);
        form->Show();
        edit->SetFocus();
    }

    HeadlessWindow& Window() const { return *static_cast<HeadlessWindow*>(form->Handle()); }
    const gfx::Font& EditFont() const { return RenderFont(edit->Font()); }

    // Form x of the columns of the edit's text row: each entry tells whether
    // the column holds text-coloured pixels over the font's whole height
    // (the caret) and whether it holds any ink at all.
    struct Column {
        int x;
        bool fullHeight;
        bool inked;
    };
    std::vector<Column> Columns()
    {
        form->Refresh();
        const gfx::Bitmap& frame = *form->Frame();
        const int scale = headless->Scale();
        const TPoint origin = edit->ClientToForm({0, 0});
        const std::uint32_t background = gfx::ColorToArgb(clWindow);
        const std::uint32_t ink = gfx::ColorToArgb(clWindowText);
        const int top = (origin.y + 2 + (edit->Height() - 4 - EditFont().Height()) / 2) * scale;
        std::vector<Column> columns;
        for (int x = (origin.x + 2) * scale; x < (origin.x + edit->Width() - 2) * scale; ++x) {
            Column c{x, true, false};
            for (int y = top; y < top + EditFont().Height() * scale; ++y) {
                const std::uint32_t p = frame.At(x, y) & 0xFFFFFF;
                c.fullHeight = c.fullHeight && p == (ink & 0xFFFFFF);
                c.inked = c.inked || p != (background & 0xFFFFFF);
            }
            columns.push_back(c);
        }
        return columns;
    }
    // The device x of the caret (or the composition's cursor) as drawn: the
    // one run of full-height columns, a form pixel (`scale` columns) wide.
    std::optional<int> DrawnCaretX()
    {
        std::vector<int> full;
        for (const Column& c : Columns())
            if (c.fullHeight)
                full.push_back(c.x);
        const auto scale = static_cast<std::size_t>(headless->Scale());
        if (full.size() != scale || full.back() - full.front() != headless->Scale() - 1)
            return std::nullopt;
        return full.front();
    }
    int RightmostInkX()
    {
        int right = -1;
        for (const Column& c : Columns())
            if (c.inked)
                right = c.x;
        return right;
    }
    // Form x where the text area starts.
    int TextLeft() const { return edit->ClientToForm({0, 0}).x + 3; }

    TForm* form = nullptr;
    TEdit* edit = nullptr;
};

TEST_F(EditCompositionTest, ShowsALongCompositionWholeWithTheInputMethodsCursorInside)
{
    const std::u32string chars = AnsiToUtf32(Utf8ToAnsi(kLong));
    const int whole = EditFont().TextWidth(chars);
    const int tenCharacters = EditFont().TextWidth(std::u32string_view(chars).substr(0, 10));
    headless->Compose(kLong);
    EXPECT_EQ(edit->Composition(), Utf8ToAnsi(kLong));
    const int right = RightmostInkX();
    EXPECT_GT(right, TextLeft() + tenCharacters) << "the ink stops within the first 31 bytes";
    EXPECT_LE(right, TextLeft() + whole + 1);
    EXPECT_EQ(edit->Text(), "") << "nothing is committed while composing";

    struct Case {
        int cursor;
        int expectedCursor;
    };
    const Case cases[] = {{0, 0}, {5, 5}, {7, 7}, {40, 7}};
    for (const Case& c : cases) {
        headless->Compose("nihaoma", c.cursor);
        EXPECT_EQ(edit->CompositionCursor(), c.expectedCursor) << c.cursor;
        const int x = TextLeft() + EditFont().TextWidth(std::u32string(U"nihaoma").substr(0, c.expectedCursor));
        EXPECT_EQ(DrawnCaretX(), x) << "cursor " << c.cursor;
    }
}

TEST_F(EditCompositionTest, TheFirstCompositionTextReplacesTheSelection)
{
    edit->SetText("hello world");
    edit->SelectAll();
    headless->PressKey(VK_END);
    headless->PressKey(VK_LEFT, ssShift | ssCtrl);
    ASSERT_EQ(edit->SelText(), "world");
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };

    headless->Compose("");  // an input method that only clears: nothing starts
    EXPECT_EQ(edit->SelText(), "world");
    headless->Compose("n");
    EXPECT_EQ(edit->Text(), "hello ");
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_EQ(changes, 1);
    headless->Compose("ni");
    headless->Compose("你");
    EXPECT_EQ(changes, 1) << "composing changes the text once, when it starts";
    headless->TypeText("你");
    EXPECT_EQ(edit->Text(), Utf8ToAnsi("hello 你"));
    EXPECT_EQ(edit->Composition(), "");
    edit->Undo();
    EXPECT_EQ(edit->Text(), "hello world") << "one undo brings the replaced selection back";
    EXPECT_EQ(edit->SelText(), "world");

    // Cancelled: what the selection held stays deleted, as when typed over.
    edit->SelectAll();
    headless->Compose("x");
    headless->Compose("");
    EXPECT_EQ(edit->Text(), "");

    edit->SetText("fixed");
    edit->SetReadOnly(true);
    edit->SelectAll();
    headless->Compose("ni");
    EXPECT_EQ(edit->Composition(), "") << "a read-only field composes nothing";
    EXPECT_EQ(edit->Text(), "fixed");
}

TEST_F(EditCompositionTest, CharactersOutsideCodePage936AreShownAndCommittedAsGb18030)
{
    const std::string typed = "😀𠀀";
    headless->Compose(typed);
    EXPECT_EQ(AnsiToUtf32(edit->Composition()), U"😀𠀀");
    EXPECT_GT(RightmostInkX(), TextLeft());
    headless->TypeText(typed);
    EXPECT_EQ(edit->Text(), "\x94\x39\xFC\x36\x95\x32\x82\x36");
}

// Steps that move the caret, the composition or the scrolling; after each,
// the window's input rectangle starts at the caret, where the composition
// starts: where the cursor is drawn, less the composition before it.
struct InputRectStep {
    const char* what;
    std::function<void(HeadlessBackend&, TEdit&)> act;
    std::u32string_view composedBeforeCursor;
};

const InputRectStep kInputRectSteps[] = {
    {"focus", [](HeadlessBackend&, TEdit&) {}, U""},
    {"typing", [](HeadlessBackend& h, TEdit&) { h.TypeText("abc"); }, U""},
    {"caret home", [](HeadlessBackend& h, TEdit&) { h.PressKey(VK_HOME); }, U""},
    {"composition", [](HeadlessBackend& h, TEdit&) { h.Compose("nihao"); }, U"nihao"},
    {"composition's cursor", [](HeadlessBackend& h, TEdit&) { h.Compose("nihao", 2); }, U"ni"},
    {"commit", [](HeadlessBackend& h, TEdit&) { h.TypeText("ni"); }, U""},
    {"caret moved by a click", [](HeadlessBackend& h, TEdit& e) { h.Click(e.ClientToScreen({12, 10})); }, U""},
    {"scrolled to the end of a long text",
     [](HeadlessBackend& h, TEdit& e) {
         e.SetText(std::string(200, 'x'));
         h.PressKey(VK_END);
     },
     U""},
    {"composition at the scrolled end", [](HeadlessBackend& h, TEdit&) { h.Compose("zhongwen"); }, U"zhongwen"},
    {"scrolled back",
     [](HeadlessBackend& h, TEdit&) {
         h.Compose("");
         h.PressKey(VK_HOME);
     },
     U""},
};

class EditInputRectTest : public EditCompositionTest, public ::testing::WithParamInterface<int> {
protected:
    EditInputRectTest() : EditCompositionTest(GetParam()) {}
};

TEST_P(EditInputRectTest, TheInputRectangleStartsWhereTheCompositionStarts)
{
    const int scale = GetParam();
    const TPoint origin = edit->ClientToForm({0, 0});
    for (const InputRectStep& step : kInputRectSteps) {
        step.act(*headless, *edit);
        const std::optional<TRect>& rect = Window().TextInputRect();
        ASSERT_TRUE(rect) << step.what;
        const std::optional<int> caret = DrawnCaretX();
        ASSERT_TRUE(caret) << step.what;
        EXPECT_EQ(rect->Left, *caret - EditFont().TextWidth(step.composedBeforeCursor) * scale) << step.what;
        EXPECT_EQ(rect->Top, origin.y * scale) << step.what;
        EXPECT_EQ(rect->Height(), edit->Height() * scale) << step.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, EditInputRectTest, ::testing::Values(1, 2));

} // namespace
