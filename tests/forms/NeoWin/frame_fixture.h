// Frame forms for the tests and a fixture that creates and shows them on
// the headless backend.
#pragma once

#include "forms/NeoWin/NeoWin.h"
#include "headless_fixture.h"

#include "platform/graphics/bitmap.h"

#include <array>
#include <string>
#include <vector>

namespace forms {
const ResourceBundle& NeoWinResources();
}
namespace neowin_tests {
const ResourceBundle& Resources();
}

// The bare frame with its protected operations opened up, recording each
// bounds request it receives (so a test sees how many steps a change took).
class TProbeFrame : public TNeoForm {
public:
    using TNeoForm::TNeoForm;
    using TNeoForm::GetWorkArea;
    using TNeoForm::SetSizeable;

    void SetBounds(int left, int top, int width, int height) override
    {
        requests.push_back(Bounds(left, top, width, height));
        TNeoForm::SetBounds(left, top, width, height);
    }

    std::vector<TRect> requests;
};

// A form that switches sizing on as its own construction step.
class TSizeableFrame : public TProbeFrame {
public:
    using TProbeFrame::TProbeFrame;

protected:
    void InitializeForm() override
    {
        TProbeFrame::InitializeForm();
        SetSizeable(true);
    }
};

// A derived form with a description of its own (another colour, caption and
// border icons, hints for the inherited buttons and cursors for the grips),
// read after the frame's.
template <const FormClass& (*Describe)()>
class TDerivedFrame : public TProbeFrame {
public:
    using TProbeFrame::TProbeFrame;
    const FormClass* Class() const override { return &Describe(); }
};

const FormClass& SystemMenuFrameClass();  // BorderIcons = [biSystemMenu]
const FormClass& MaximizeFrameClass();    // BorderIcons = [biSystemMenu, biMaximize]
using TSystemMenuFrame = TDerivedFrame<&SystemMenuFrameClass>;
using TMaximizeFrame = TDerivedFrame<&MaximizeFrameClass>;

class FrameTest : public HeadlessTest {
public:
    // The six grips' cursors, in the order the frame sets them.
    static std::array<TCursor, 6> GripCursors(const TNeoForm& f)
    {
        return {f.TopImage->Cursor(), f.LeftImage->Cursor(), f.BottomLeftImage->Cursor(),
                f.BottomCenterImage->Cursor(), f.BottomRightImage->Cursor(), f.RightImage->Cursor()};
    }
    static constexpr std::array<TCursor, 6> kGripsOn{crSizeNS, crSizeWE, crSizeNESW, crSizeNS, crSizeNWSE, crSizeWE};
    static constexpr std::array<TCursor, 6> kGripsOff{};

    // A frame picture as the frame's resources hold it, decoded.
    static gfx::Bitmap Picture(const std::string& name);

protected:
    template <typename T = TProbeFrame>
    T* CreateFrame()
    {
        T* form = nullptr;
        app->CreateForm(form);
        return form;
    }

    // Created and shown; showing activates it, which fills the title bar.
    template <typename T = TProbeFrame>
    T* ShowFrame()
    {
        T* form = CreateFrame<T>();
        form->Show();
        form->requests.clear();
        return form;
    }

    // The piece the pointer is over at a form point; presses go to the
    // same piece.
    TControl* PieceAt(TForm& form, int x, int y)
    {
        headless->MoveMouse(At(form, x, y));
        return form.HoverControl();
    }
};
