// The ATK objects as a client on the bus drives them, called in the
// process: offsets, lengths and points a client may send (negative, huge,
// past the end, -1 for the end) against a field on the headless backend,
// and the text calls whose answers the bridge works out itself checked
// against the answer built from each character, as ATK would build it.
#include "platform/a11y_atk/atk_node_object.h"
#include "platform/a11y_tree/accessibility_tree.h"
#include "platform/backend_headless/headless_backend.h"
#include "tests/headless_application.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

class Objects : public AtkObjectDirectory {
public:
    ~Objects()
    {
        for (auto& [node, object] : objects_) {
            ForgetNode(object);
            g_object_unref(object);
        }
    }
    AtkObject* ObjectOf(a11y::Node* node) override
    {
        if (!node)
            return nullptr;
        AtkObject*& object = objects_[node];
        if (!object)
            object = NewNodeObject(*node, *this);
        return object;
    }

private:
    std::map<a11y::Node*, AtkObject*> objects_;
};

class AtkNodeObjectTest : public ::testing::Test {
protected:
    AtkNodeObjectTest()
    {
        app = MakeHeadlessApplication(headless);
        form = ShowFormWithEdit(*app, edit);
        edit->SetFocus();
        tree = &StartAccessibility(*app);
        object = objects.ObjectOf(tree->NodeOf(*edit));
        text = ATK_TEXT(object);
        editable = ATK_EDITABLE_TEXT(object);
    }

    void SetText(const std::string& utf8) { edit->SetText(Utf8ToAnsi(utf8)); }
    std::string Text() const { return AnsiToUtf8(edit->Text()); }
    // What a call asked of the event loop, done.
    void Run() { tree->RunPosted(); }
    std::string Got(gchar* s)
    {
        std::string out = s ? s : "(null)";
        g_free(s);
        return out;
    }

    HeadlessBackend* headless = nullptr;
    std::unique_ptr<TApplication> app;
    TForm* form = nullptr;
    TEdit* edit = nullptr;
    AccessibilityTree* tree = nullptr;
    Objects objects;
    AtkObject* object = nullptr;
    AtkText* text = nullptr;
    AtkEditableText* editable = nullptr;
};

TEST_F(AtkNodeObjectTest, EditsWithHostileLengthsAndOffsetsKeepTheText)
{
    const struct {
        const char* what;
        std::function<void(AtkEditableTextIface*)> call;
        const char* after;
    } cases[] = {
        // The string's terminator bounds what is read, whatever length is claimed.
        {"insert 'ab' claiming 10000000 bytes",
         [&](AtkEditableTextIface* e) { gint at = 0; e->insert_text(editable, "ab", 10000000, &at); }, "ab明文数据"},
        {"insert 'ab' claiming INT_MAX bytes at INT_MAX",
         [&](AtkEditableTextIface* e) { gint at = INT_MAX; e->insert_text(editable, "ab", INT_MAX, &at); }, "明文数据ab"},
        {"insert one byte of 'ab'", [&](AtkEditableTextIface* e) { gint at = 1; e->insert_text(editable, "ab", 1, &at); },
         "明a文数据"},
        // 4 bytes of 你好 end inside 好: only 你 goes in.
        {"insert cut inside a character",
         [&](AtkEditableTextIface* e) { gint at = 4; e->insert_text(editable, "你好", 4, &at); }, "明文数据你"},
        {"insert with a negative length (to the terminator) at -7 (the end)",
         [&](AtkEditableTextIface* e) { gint at = -7; e->insert_text(editable, "你好", -1, &at); }, "明文数据你好"},
        {"insert malformed bytes", [&](AtkEditableTextIface* e) { gint at = 0; e->insert_text(editable, "x\xff\xfey", -1, &at); },
         "x明文数据"},
        {"insert a null string", [&](AtkEditableTextIface* e) { gint at = 0; e->insert_text(editable, nullptr, 5, &at); },
         "明文数据"},
        {"insert with no position", [&](AtkEditableTextIface* e) { e->insert_text(editable, "!", -1, nullptr); },
         "明文数据!"},
        {"delete INT_MIN..INT_MAX (all)", [&](AtkEditableTextIface* e) { e->delete_text(editable, INT_MIN, INT_MAX); }, ""},
        {"delete 2..-1 (to the end)", [&](AtkEditableTextIface* e) { e->delete_text(editable, 2, -1); }, "明文"},
        {"delete a reversed range", [&](AtkEditableTextIface* e) { e->delete_text(editable, 3, 1); }, "明文数据"},
        {"delete past the end", [&](AtkEditableTextIface* e) { e->delete_text(editable, 100, 200); }, "明文数据"},
        {"cut INT_MAX..INT_MIN", [&](AtkEditableTextIface* e) { e->cut_text(editable, INT_MAX, INT_MIN); }, "明文数据"},
        {"copy and paste at INT_MIN (the end)",
         [&](AtkEditableTextIface* e) {
             e->copy_text(editable, -5, 1);
             e->paste_text(editable, INT_MIN);
         },
         "明文数据明"},
        {"set contents to malformed bytes", [&](AtkEditableTextIface* e) { e->set_text_contents(editable, "ok\xc0\xafno"); },
         "ok"},
        {"set contents to null", [&](AtkEditableTextIface* e) { e->set_text_contents(editable, nullptr); }, ""},
    };
    for (const auto& c : cases) {
        SetText("明文数据");
        c.call(ATK_EDITABLE_TEXT_GET_IFACE(editable));
        Run();
        EXPECT_EQ(Text(), c.after) << c.what;
    }
}

TEST_F(AtkNodeObjectTest, InsertTellsWhereTheInsertedTextEnds)
{
    SetText("明文数据");
    gint at = 10000000;
    atk_editable_text_insert_text(editable, "ab", 10000000, &at);
    EXPECT_EQ(at, 6);
    at = -1;
    atk_editable_text_insert_text(editable, "你好", 4, &at);
    EXPECT_EQ(at, 5);
}

// Called through the interface itself: ATK's wrappers refuse some values
// (a negative start) before the object sees them, but not all, and not
// every version the same.
TEST_F(AtkNodeObjectTest, TextQueriesWithHostileOffsetsStayInsideTheText)
{
    SetText("明文 data");
    AtkTextIface* t = ATK_TEXT_GET_IFACE(text);
    EXPECT_EQ(t->get_character_count(text), 7);
    EXPECT_EQ(Got(t->get_text(text, INT_MIN, INT_MAX)), "明文 data");
    EXPECT_EQ(Got(t->get_text(text, 1, -1)), "文 data");
    EXPECT_EQ(Got(t->get_text(text, 5, 2)), "");
    EXPECT_EQ(Got(t->get_text(text, INT_MAX, INT_MAX)), "");
    EXPECT_EQ(t->get_character_at_offset(text, 1), gunichar{0x6587});
    for (const gint offset : {-1, 7, INT_MAX, INT_MIN})
        EXPECT_EQ(t->get_character_at_offset(text, offset), gunichar{0}) << offset;

    gint start = -2;
    gint end = -2;
    EXPECT_EQ(Got(t->get_string_at_offset(text, INT_MAX, ATK_TEXT_GRANULARITY_WORD, &start, &end)), "data");
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(3, 7));
    EXPECT_EQ(Got(t->get_string_at_offset(text, INT_MIN, ATK_TEXT_GRANULARITY_CHAR, &start, &end)), "明");
    EXPECT_EQ(Got(t->get_string_at_offset(text, INT_MAX, ATK_TEXT_GRANULARITY_CHAR, &start, &end)), "");
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(7, 7));
    EXPECT_EQ(Got(t->get_text_at_offset(text, INT_MIN, ATK_TEXT_BOUNDARY_LINE_START, &start, &end)), "明文 data");
    atk_attribute_set_free(t->get_run_attributes(text, INT_MIN, &start, &end));
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 0));

    // Offsets outside the text give the box at its nearer end.
    const auto box = [&](gint offset) {
        gint x = 0, y = 0, w = 0, h = 0;
        t->get_character_extents(text, offset, &x, &y, &w, &h, ATK_XY_WINDOW);
        return std::vector<gint>{x, y, w, h};
    };
    EXPECT_EQ(box(INT_MIN), box(0));
    EXPECT_EQ(box(INT_MAX), box(7));
    EXPECT_EQ(box(7)[2], 0);
    AtkTextRectangle r{};
    t->get_range_extents(text, INT_MIN, INT_MAX, ATK_XY_WINDOW, &r);
    EXPECT_EQ((std::vector<gint>{r.x, r.width}), (std::vector<gint>{box(0)[0], box(7)[0] - box(0)[0]}));
    t->get_range_extents(text, 5, 2, ATK_XY_WINDOW, &r);
    EXPECT_EQ(r.width, 0);
    for (const AtkCoordType coords : {ATK_XY_SCREEN, ATK_XY_WINDOW, ATK_XY_PARENT})
        for (const auto& [x, y] : {std::pair{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}})
            EXPECT_EQ(t->get_offset_at_point(text, x, y, coords), -1) << x << ", " << y;

    // The selection: ends out of range are the text's end; only selection 0 exists.
    EXPECT_TRUE(t->set_selection(text, 0, 2, INT_MIN));
    Run();
    EXPECT_EQ(Got(t->get_selection(text, 0, &start, &end)), " data");
    EXPECT_EQ(t->get_n_selections(text), 1);
    EXPECT_EQ(Got(t->get_selection(text, INT_MAX, &start, &end)), "(null)");
    EXPECT_EQ(Got(t->get_selection(text, -1, &start, &end)), "(null)");
    EXPECT_FALSE(t->set_selection(text, -1, 0, 1));
    EXPECT_FALSE(t->remove_selection(text, INT_MAX));
    EXPECT_TRUE(t->set_caret_offset(text, INT_MAX));
    Run();
    EXPECT_EQ(t->get_caret_offset(text), 7);
    EXPECT_TRUE(t->set_caret_offset(text, 1));
    EXPECT_TRUE(t->set_caret_offset(text, -100));
    Run();
    EXPECT_EQ(t->get_caret_offset(text), 7);
    EXPECT_EQ(Text(), "明文 data");
}

TEST_F(AtkNodeObjectTest, ActionsAndChildrenRefuseIndexesTheyDoNotHave)
{
    AtkObject* frame = atk_object_get_parent(object);
    ASSERT_NE(frame, nullptr);
    for (const gint index : {-1, INT_MAX, INT_MIN})
        EXPECT_EQ(atk_object_ref_accessible_child(frame, index), nullptr) << index;
    AtkObject* child = atk_object_ref_accessible_child(frame, 0);
    EXPECT_EQ(child, object);
    g_object_unref(child);
    AtkAction* action = ATK_ACTION(object);
    for (const gint index : {-1, INT_MAX, INT_MIN}) {
        EXPECT_FALSE(atk_action_do_action(action, index)) << index;
        EXPECT_EQ(atk_action_get_name(action, index), nullptr) << index;
    }
}

// The box of [start, end) as ATK builds it when a text leaves it to ATK:
// the union of each character's box.
AtkTextRectangle UnionOfCharacters(AtkText* text, int start, int end, AtkCoordType coords)
{
    AtkTextRectangle r{};
    atk_text_get_character_extents(text, start, &r.x, &r.y, &r.width, &r.height, coords);
    for (int i = start + 1; i < end; ++i) {
        gint x, y, w, h;
        atk_text_get_character_extents(text, i, &x, &y, &w, &h, coords);
        const gint right = std::max(r.x + r.width, x + w);
        const gint bottom = std::max(r.y + r.height, y + h);
        r.x = std::min(r.x, x);
        r.y = std::min(r.y, y);
        r.width = right - r.x;
        r.height = bottom - r.y;
    }
    return r;
}

TEST_F(AtkNodeObjectTest, RangeExtentsAreTheUnionOfTheCharacters)
{
    // Longer than the field, so that some of it lies scrolled out of view.
    SetText("你好, RC4 加密 and some more text that does not fit the field at all 结束");
    edit->SelectRange(40, 40);
    const int count = atk_text_get_character_count(text);
    const std::pair<int, int> ranges[] = {{0, 1}, {0, 5}, {3, 9}, {10, count}, {0, count}, {count - 1, count}};
    for (const AtkCoordType coords : {ATK_XY_SCREEN, ATK_XY_WINDOW, ATK_XY_PARENT})
        for (const auto& [start, end] : ranges) {
            AtkTextRectangle fast{};
            atk_text_get_range_extents(text, start, end, coords, &fast);
            const AtkTextRectangle slow = UnionOfCharacters(text, start, end, coords);
            EXPECT_EQ((std::vector<gint>{fast.x, fast.y, fast.width, fast.height}),
                      (std::vector<gint>{slow.x, slow.y, slow.width, slow.height}))
                << start << ".." << end << " in coordinates " << coords;
        }
    AtkTextRectangle clamped{};
    atk_text_get_range_extents(text, 0, INT_MAX, ATK_XY_WINDOW, &clamped);
    const AtkTextRectangle all = UnionOfCharacters(text, 0, count, ATK_XY_WINDOW);
    EXPECT_EQ(clamped.width, all.width);
}

// Whether a box lies in a clip rectangle as ATK's clip types say.
bool Inside(const AtkTextRectangle& clip, gint x, gint y, gint w, gint h, AtkTextClipType xClip, AtkTextClipType yClip)
{
    const auto low = [](long long from, long long to, long long edge, AtkTextClipType c) {
        return from >= edge || (to >= edge && (c == ATK_TEXT_CLIP_NONE || c == ATK_TEXT_CLIP_MAX));
    };
    const auto high = [](long long from, long long to, long long edge, AtkTextClipType c) {
        return to <= edge || (from <= edge && (c == ATK_TEXT_CLIP_NONE || c == ATK_TEXT_CLIP_MIN));
    };
    return low(x, x + w, clip.x, xClip) && high(x, x + w, clip.x + clip.width, xClip) && low(y, y + h, clip.y, yClip) &&
           high(y, y + h, clip.y + clip.height, yClip);
}

TEST_F(AtkNodeObjectTest, BoundedRangesHoldTheCharactersInsideTheRectangle)
{
    SetText("你好, RC4 加密 text");
    const int count = atk_text_get_character_count(text);
    gint fx, fy, fw, fh;
    atk_component_get_extents(ATK_COMPONENT(object), &fx, &fy, &fw, &fh, ATK_XY_WINDOW);
    gint cx, cy, cw, ch;
    atk_text_get_character_extents(text, 4, &cx, &cy, &cw, &ch, ATK_XY_WINDOW);
    const AtkTextRectangle rects[] = {
        {fx, fy, fw, fh},                   // the field
        {cx + cw / 2, cy, cw * 4, ch},      // from the middle of a character
        {cx, cy + ch / 2, cw, ch},          // half below the line
        {cx, cy - 100, cw, 10},             // above it
        {INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX},
    };
    const AtkTextClipType clips[] = {ATK_TEXT_CLIP_NONE, ATK_TEXT_CLIP_MIN, ATK_TEXT_CLIP_MAX, ATK_TEXT_CLIP_BOTH};
    for (AtkTextRectangle rect : rects)
        for (const AtkTextClipType xClip : clips)
            for (const AtkTextClipType yClip : clips) {
                std::string expected;
                for (int i = 0; i < count; ++i) {
                    gint x, y, w, h;
                    atk_text_get_character_extents(text, i, &x, &y, &w, &h, ATK_XY_WINDOW);
                    expected += Inside(rect, x, y, w, h, xClip, yClip) ? "1" : "0";
                }
                std::string got(static_cast<std::size_t>(count), '0');
                AtkTextRange** ranges = atk_text_get_bounded_ranges(text, &rect, ATK_XY_WINDOW, xClip, yClip);
                ASSERT_NE(ranges, nullptr);
                for (AtkTextRange** r = ranges; *r; ++r) {
                    for (int i = (*r)->start_offset; i < (*r)->end_offset; ++i)
                        got[static_cast<std::size_t>(i)] = '1';
                    EXPECT_EQ(std::string((*r)->content), Got(atk_text_get_text(text, (*r)->start_offset, (*r)->end_offset)));
                }
                atk_text_free_ranges(ranges);
                EXPECT_EQ(got, expected) << "rect " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                                         << " clips " << xClip << "/" << yClip;
            }
}

} // namespace
