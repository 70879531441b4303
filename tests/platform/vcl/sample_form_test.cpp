#include "headless_fixture.h"
#include "sample_form.h"

#include "platform/graphics/bitmap.h"
#include "platform/vcl/control_font.h"

namespace {

TEST_F(HeadlessTest, SampleFormRunsFromDescriptionToHandlers)
{
    TSampleForm* form = nullptr;
    app->CreateForm(form);

    // Components exist, sit in their fields and carry their properties.
    ASSERT_NE(form->Button1, nullptr);
    EXPECT_EQ(form->Name(), "SampleForm");
    EXPECT_EQ(form->Caption(), Utf8ToAnsi("示例 Sample"));
    EXPECT_EQ(form->Font().Charset, GB2312_CHARSET);
    EXPECT_EQ(form->Panel1->BoundsRect(), Bounds(0, 0, 320, 200));
    EXPECT_EQ(form->Edit1->Parent(), form->Panel1);
    EXPECT_EQ(form->Edit1->Text(), "Keltmere");
    EXPECT_EQ(form->Picture1->BoundsRect(), Bounds(200, 16, 6, 4));  // sized to its picture
    EXPECT_EQ(form->Picture1->Cursor(), crHandPoint);
    EXPECT_TRUE(form->Picture1->ShowHint());
    EXPECT_FALSE(form->Label1->ShowHint());
    // Sized to its caption in the form's 12-pixel font.
    const gfx::Font& font = RenderFont(form->Font());
    EXPECT_EQ(form->Label1->Height(), font.Height());
    EXPECT_EQ(form->Label1->Width(), font.TextWidth(U"明文数据："));
    EXPECT_EQ(form->Label1->Width(), 60);
    EXPECT_EQ(form->log, (std::vector<std::string>{"create"}));

    app->Run();  // nothing scripted: shows the form and returns
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->BoundsRect(), Bounds((1024 - 320) / 2, (768 - 200) / 2, 320, 200));
    EXPECT_EQ(form->ActiveControl(), form->Edit1);

    headless->PressKey(VK_END);
    headless->TypeText(" 文本");
    headless->Click({form->Left() + 20, form->Top() + 80});
    EXPECT_EQ(form->Label1->Caption(), Utf8ToAnsi("Keltmere 文本"));
    headless->Click({form->Left() + 203, form->Top() + 18});
    EXPECT_EQ(form->log, (std::vector<std::string>{"create", "button", "picture 3,2"}));

    // The picture is drawn at its place in the form's pixels.
    const gfx::Bitmap* frame = form->Frame();
    ASSERT_NE(frame, nullptr);
    const std::uint32_t pixel = frame->At(202, 17);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0x33, 8);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0xCC, 8);

    form->Close();
    EXPECT_EQ(form->log.back(), "close");
    EXPECT_TRUE(app->Terminated());
}

}  // namespace
