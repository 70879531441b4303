// What the description puts on the cipher form: texts, places, fonts,
// cursors, focus and tab order.
#include "cipher_form_fixture.h"

#include "forms/rc4main/maker_details.h"

#include <string>
#include <vector>

namespace {

std::string Utf8(const AnsiString& text)
{
    return AnsiToUtf8(text);
}

TEST_F(CipherFormTest, StartsWithTheStoredTextsAndFormProperties)
{
    EXPECT_EQ(Utf8(form->Caption()), "Cipherlet");
    EXPECT_EQ(Utf8(form->CaptionLabel->Caption()), "Cipherlet");
    EXPECT_EQ(form->BorderIcons(), biSystemMenu);
    EXPECT_EQ(form->BorderStyle(), bsNone);  // from the frame's description
    EXPECT_FALSE(form->MinImage->Visible());
    EXPECT_FALSE(form->MaxImage->Visible());
    EXPECT_TRUE(form->CloseImage->Visible());

    EXPECT_EQ(Utf8(form->edSrc->Text()), "Keltmere");
    EXPECT_EQ(Utf8(form->edPass->Text()), maker::kDefaultKey);
    EXPECT_EQ(AnsiToUtf32(form->edPass->Text()).size(), 10u);
    EXPECT_EQ(form->edTag->Text(), "");
    EXPECT_EQ(form->edOrg->Text(), "");

    const std::vector<std::pair<const TControl*, std::string>> captions = {
        {form->Label1, "明文数据："},
        {form->Label2, "解密结果："},
        {form->Label3, "密钥："},
        {form->Label4, "密文数据："},
        {form->Label6, std::string("QQ: ") + maker::kQq},
        {form->Label7, std::string("MSN: ") + maker::kMsn},
        {form->Label9, maker::kHomePage},
        {form->Label10, "点击获取源代码"},
        {form->Label11, "Keltmere"},
        {form->cbEncode, "RC4加密"},
        {form->cbDecode, "RC4解密"},
        {form->Panel1, ""},
        {form->Panel2, ""},
    };
    for (const auto& [control, caption] : captions)
        EXPECT_EQ(Utf8(control->Caption()), caption) << control->Name();
}

TEST_F(CipherFormTest, OpensCentredAt415x322WithTheControlsInTheirStoredPlaces)
{
    const TRect screen = headless->ScreenRect();
    EXPECT_EQ(form->Width(), 415);
    EXPECT_EQ(form->Height(), 322);
    EXPECT_EQ(form->Left(), screen.Left + (screen.Width() - 415) / 2);
    EXPECT_EQ(form->Top(), screen.Top + (screen.Height() - 322) / 2);

    struct Place {
        const TControl* control;
        const TWinControl* parent;
        TRect bounds;  // left, top, right, bottom
    };
    const Place places[] = {
        {form->Panel1, form, Bounds(10, 40, 392, 270)},
        {form->Panel2, form->Panel1, Bounds(8, 8, 393, 161)},
        {form->cbDecode, form->Panel2, Bounds(216, 72, 75, 25)},
        {form->cbEncode, form->Panel2, Bounds(96, 72, 75, 25)},
        {form->edSrc, form->Panel1, Bounds(104, 20, 265, 20)},
        {form->edOrg, form->Panel1, Bounds(104, 140, 265, 20)},
        {form->edPass, form->Panel1, Bounds(104, 52, 265, 20)},
        {form->edTag, form->Panel1, Bounds(104, 112, 265, 20)},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.control->Parent(), p.parent) << p.control->Name();
        EXPECT_EQ(p.control->BoundsRect(), p.bounds) << p.control->Name();
    }

    // Labels size themselves to their captions; their corners are stored.
    struct Corner {
        const TControl* label;
        const TWinControl* parent;
        TPoint topLeft;
    };
    const Corner corners[] = {
        {form->Label6, form->Panel1, {32, 192}},  {form->Label7, form->Panel1, {144, 192}},
        {form->Label9, form->Panel1, {192, 227}}, {form->Label10, form->Panel1, {280, 192}},
        {form->Label11, form->Panel1, {72, 224}}, {form->Label1, form->Panel2, {24, 15}},
        {form->Label2, form->Panel2, {25, 137}},  {form->Label3, form->Panel2, {48, 47}},
        {form->Label4, form->Panel2, {24, 107}},
    };
    for (const Corner& c : corners) {
        EXPECT_EQ(c.label->Parent(), c.parent) << c.label->Name();
        EXPECT_EQ(c.label->Left(), c.topLeft.x) << c.label->Name();
        EXPECT_EQ(c.label->Top(), c.topLeft.y) << c.label->Name();
    }
    // The contact row does not run into the red link.
    EXPECT_LE(form->Label6->Left() + form->Label6->Width(), form->Label7->Left());
    EXPECT_LE(form->Label7->Left() + form->Label7->Width(), form->Label10->Left());
}

TEST_F(CipherFormTest, LinksHaveTheirOwnFontsAndTheRestTheFormsFont)
{
    const AnsiString song = Utf8ToAnsi("宋体");
    EXPECT_EQ(form->Font(), (TFont{song, -12, GB2312_CHARSET, clWindowText, 0}));
    EXPECT_EQ(form->Label9->Font(), (TFont{song, -12, GB2312_CHARSET, clBlue, 0}));
    EXPECT_EQ(form->Label10->Font(), (TFont{song, -12, GB2312_CHARSET, clRed, 0}));
    EXPECT_EQ(form->Label11->Font(), (TFont{song, -19, GB2312_CHARSET, clBlue, fsBold}));
    for (const TControl* c : {static_cast<const TControl*>(form->Label6), static_cast<const TControl*>(form->Label1),
                              static_cast<const TControl*>(form->edSrc), static_cast<const TControl*>(form->cbEncode)})
        EXPECT_EQ(c->Font(), form->Font()) << c->Name();
}

TEST_F(CipherFormTest, ThePointerIsAHandOverTheLinksOnly)
{
    const std::vector<std::pair<const TControl*, TCursor>> cases = {
        {form->Label9, crHandPoint}, {form->Label10, crHandPoint}, {form->Label11, crHandPoint},
        {form->Label6, crDefault},   {form->Label7, crDefault},    {form->Label1, crDefault},
        {form->Label2, crDefault},   {form->Label3, crDefault},    {form->Label4, crDefault},
    };
    auto* window = headless->Windows().back();
    for (const auto& [control, cursor] : cases) {
        headless->MoveMouse(control->ClientToScreen({2, 2}));
        EXPECT_EQ(window->Cursor(), cursor) << control->Name();
    }
}

TEST_F(CipherFormTest, FocusStartsInThePlaintextAndTabFollowsTheStoredOrder)
{
    EXPECT_EQ(form->ActiveControl(), form->edSrc);
    const std::vector<const TWinControl*> expected = {form->edOrg,  form->cbDecode, form->cbEncode,
                                                      form->edPass, form->edTag,    form->edSrc};
    std::vector<const TWinControl*> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        headless->PressKey(VK_TAB);
        visited.push_back(form->ActiveControl());
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(CipherFormTest, ThePlaintextStartsSelectedSoThatTypingReplacesIt)
{
    ASSERT_EQ(form->ActiveControl(), form->edSrc);
    EXPECT_EQ(form->edSrc->SelText(), "Keltmere");
    headless->TypeText("Plaintext");
    EXPECT_EQ(form->edSrc->Text(), "Plaintext");

    // The key field, reached by Tab, is selected whole in the same way.
    for (int i = 0; i < 4; ++i)
        headless->PressKey(VK_TAB);
    ASSERT_EQ(form->ActiveControl(), form->edPass);
    EXPECT_EQ(form->edPass->SelText(), form->edPass->Text());
    headless->TypeText("Key");
    EXPECT_EQ(form->edPass->Text(), "Key");
    form->cbEncode->Click();
    EXPECT_EQ(form->edTag->Text(), "BBF316E8D940AF0AD3");  // the published vector for "Key", "Plaintext"
}

}  // namespace
