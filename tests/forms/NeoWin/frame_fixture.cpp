#include "frame_fixture.h"

#include "platform/graphics/jpeg_image.h"

const FormClass& SystemMenuFrameClass()
{
    static const FormClass cls{"TSystemMenuFrame", &TNeoForm::StaticClass(), "system_menu_frame.dfm",
                               &neowin_tests::Resources, {}, {}};
    return cls;
}

const FormClass& MaximizeFrameClass()
{
    static const FormClass cls{"TMaximizeFrame", &TNeoForm::StaticClass(), "maximize_frame.dfm",
                               &neowin_tests::Resources, {}, {}};
    return cls;
}

gfx::Bitmap FrameTest::Picture(const std::string& name)
{
    return gfx::DecodeJpeg(forms::NeoWinResources().Require(name));
}
