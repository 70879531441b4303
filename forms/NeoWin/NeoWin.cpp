#include "forms/NeoWin/NeoWin.h"

#include "platform/resources/resource_bundle.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"
#include "platform/vcl/os_services.h"

#include <cstdint>

namespace forms {
const ResourceBundle& NeoWinResources();
}

TNeoForm* NeoForm = nullptr;

namespace {

constexpr TColor kFrameColor = 0xCFCFCF;
constexpr int kMinWidth = 200;
constexpr int kMinHeight = 60;

// Title-bar offsets from the bar's left or right edge.
constexpr int kCaptionLeft = 82;
constexpr int kCaptionTop = 11;
constexpr int kCaptionSpare = 175;  // the form's width minus the caption's
constexpr int kMinButtonFromRight = 55;
constexpr int kMaxButtonFromRight = 38;
constexpr int kCloseButtonFromRight = 21;

} // namespace

TNeoForm::TNeoForm(TComponent* owner) : TForm(owner) {}

TNeoForm::~TNeoForm() = default;

const FormClass& TNeoForm::StaticClass()
{
    static const FormClass cls{
        "TNeoForm",
        nullptr,
        "NeoWin.dfm",
        &forms::NeoWinResources,
        {PUBLISHED_FIELD(TNeoForm, TopPanel),
         PUBLISHED_FIELD(TNeoForm, TopLeftImage),
         PUBLISHED_FIELD(TNeoForm, TopCenterImage),
         PUBLISHED_FIELD(TNeoForm, BottomPanel),
         PUBLISHED_FIELD(TNeoForm, BottomLeftImage),
         PUBLISHED_FIELD(TNeoForm, BottomCenterImage),
         PUBLISHED_FIELD(TNeoForm, BottomRightImage),
         PUBLISHED_FIELD(TNeoForm, LeftImage),
         PUBLISHED_FIELD(TNeoForm, RightImage),
         PUBLISHED_FIELD(TNeoForm, ControlBoxImage),
         PUBLISHED_FIELD(TNeoForm, MinImage),
         PUBLISHED_FIELD(TNeoForm, MaxImage),
         PUBLISHED_FIELD(TNeoForm, CloseImage),
         PUBLISHED_FIELD(TNeoForm, CaptionLabel),
         PUBLISHED_FIELD(TNeoForm, TopImage),
         PUBLISHED_FIELD(TNeoForm, RestoreImage),
         PUBLISHED_FIELD(TNeoForm, GetFTopLeftImage),
         PUBLISHED_FIELD(TNeoForm, GetFTopCenterImage),
         PUBLISHED_FIELD(TNeoForm, GetFTopRightImage),
         PUBLISHED_FIELD(TNeoForm, TopRightImage)},
        {PUBLISHED_HANDLER(TNeoForm, FormCreate),
         PUBLISHED_HANDLER(TNeoForm, FormResize),
         PUBLISHED_HANDLER(TNeoForm, FormShow),
         PUBLISHED_HANDLER(TNeoForm, FormCanResize),
         PUBLISHED_HANDLER(TNeoForm, TopPanelResize),
         PUBLISHED_HANDLER(TNeoForm, BottomPanelResize),
         PUBLISHED_HANDLER(TNeoForm, RightImageMouseDown),
         PUBLISHED_HANDLER(TNeoForm, RightImageMouseUp),
         PUBLISHED_HANDLER(TNeoForm, RightImageMouseMove),
         PUBLISHED_HANDLER(TNeoForm, BottomLeftImageMouseDown),
         PUBLISHED_HANDLER(TNeoForm, BottomLeftImageMouseUp),
         PUBLISHED_HANDLER(TNeoForm, BottomLeftImageMouseMove),
         PUBLISHED_HANDLER(TNeoForm, BottomRightImageMouseDown),
         PUBLISHED_HANDLER(TNeoForm, BottomRightImageMouseUp),
         PUBLISHED_HANDLER(TNeoForm, BottomRightImageMouseMove),
         PUBLISHED_HANDLER(TNeoForm, LeftImageMouseDown),
         PUBLISHED_HANDLER(TNeoForm, LeftImageMouseUp),
         PUBLISHED_HANDLER(TNeoForm, LeftImageMouseMove),
         PUBLISHED_HANDLER(TNeoForm, TopImageMouseDown),
         PUBLISHED_HANDLER(TNeoForm, TopImageMouseUp),
         PUBLISHED_HANDLER(TNeoForm, TopImageMouseMove),
         PUBLISHED_HANDLER(TNeoForm, CaptionLabelMouseDown),
         PUBLISHED_HANDLER(TNeoForm, CaptionLabelMouseUp),
         PUBLISHED_HANDLER(TNeoForm, CaptionLabelMouseMove),
         PUBLISHED_HANDLER(TNeoForm, MinImageClick),
         PUBLISHED_HANDLER(TNeoForm, MaxImageClick),
         PUBLISHED_HANDLER(TNeoForm, CloseImageClick),
         PUBLISHED_HANDLER(TNeoForm, RestoreImageClick),
         PUBLISHED_HANDLER(TNeoForm, CaptionLabelDblClick),
         PUBLISHED_HANDLER(TNeoForm, BottomCenterImageMouseDown),
         PUBLISHED_HANDLER(TNeoForm, BottomCenterImageMouseUp),
         PUBLISHED_HANDLER(TNeoForm, BottomCenterImageMouseMove)}};
    return cls;
}

// ---- construction -----------------------------------------------------------

void TNeoForm::InitializeForm()
{
    TForm::InitializeForm();
    SetSizeable(false);
    FSizing = false;
    FMoving = false;
    // The frame's pictures are made for this grey, whatever a description says.
    SetColor(kFrameColor);
    CaptionLabel->SetCaption(Caption());
    SetWindowMover(CaptionLabel);
    MinImage->SetVisible((BorderIcons() & biMinimize) != 0);
    MaxImage->SetVisible((BorderIcons() & biMaximize) != 0);
    // The buttons say what they do, whatever a derived description stored.
    MinImage->SetHint(Utf8ToAnsi("最小化"));
    MaxImage->SetHint(Utf8ToAnsi("最大化"));
    RestoreImage->SetHint(Utf8ToAnsi("还原"));
    CloseImage->SetHint(Utf8ToAnsi("关闭"));
}

void TNeoForm::SetSizeable(bool on)
{
    FSizeable = on;
    UpdateGripCursors(on);
}

void TNeoForm::UpdateGripCursors(bool on)
{
    TopImage->SetCursor(on ? crSizeNS : crDefault);
    LeftImage->SetCursor(on ? crSizeWE : crDefault);
    BottomLeftImage->SetCursor(on ? crSizeNESW : crDefault);
    BottomCenterImage->SetCursor(on ? crSizeNS : crDefault);
    BottomRightImage->SetCursor(on ? crSizeNWSE : crDefault);
    RightImage->SetCursor(on ? crSizeWE : crDefault);
}

TRect TNeoForm::GetWorkArea()
{
    // The call's result is not looked at. When the system cannot tell the
    // work area, the platform reports the whole primary display, so the size
    // check then keeps the window within the screen; the rectangle stays
    // empty only when there is no application to ask, which a form never
    // sees.
    TRect area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// ---- form events --------------------------------------------------------------

void TNeoForm::FormCreate(TObject*) {}

void TNeoForm::FormResize(TObject*) {}

void TNeoForm::FormShow(TObject*) {}

void TNeoForm::FormCanResize(TObject*, int& NewWidth, int& NewHeight, bool& Resize)
{
    // The minimum is tested on the request itself, before any cut, and a
    // refusal leaves both dimensions as they came.
    if (NewWidth < kMinWidth || NewHeight < kMinHeight) {
        Resize = false;
        return;
    }
    const TRect area = GetWorkArea();
    if (area.Width() < NewWidth)
        NewWidth = area.Width();
    if (area.Height() < NewHeight)
        NewHeight = area.Height();
}

// ---- window procedure ---------------------------------------------------------

void TNeoForm::WndProc(TMessage& Message)
{
    TForm::WndProc(Message);
    switch (Message.Msg) {
    case WM_SIZE:
        switch (static_cast<std::uint32_t>(Message.WParam)) {
        case SIZE_RESTORED:
            if (BorderIcons() & biMaximize) {
                MaxImage->SetVisible(true);
                RestoreImage->SetVisible(false);
            }
            UpdateGripCursors(FSizeable);
            break;
        case SIZE_MAXIMIZED:
            if (BorderIcons() & biMaximize) {
                MaxImage->SetVisible(false);
                RestoreImage->SetVisible(true);
            }
            UpdateGripCursors(false);
            break;
        default:
            break;  // minimised: the next restore or maximise brings things in line
        }
        break;
    case WM_ACTIVATE: {
        // The high word (the minimised flag) is not looked at.
        const auto state = static_cast<std::uint16_t>(Message.WParam & 0xFFFF);
        if (state == WA_ACTIVE || state == WA_CLICKACTIVE)
            FillTitlePictures();
        break;
    }
    default:
        break;
    }
}

void TNeoForm::FillTitlePictures()
{
    // One look for active and inactive: the pictures stay after deactivation.
    TopLeftImage->Picture().Assign(GetFTopLeftImage->Picture());
    TopCenterImage->Picture().Assign(GetFTopCenterImage->Picture());
    TopRightImage->Picture().Assign(GetFTopRightImage->Picture());
    TopPanel->Refresh();
}

// ---- layout ---------------------------------------------------------------------

void TNeoForm::TopPanelResize(TObject*)
{
    const int barWidth = TopPanel->Width();
    CaptionLabel->SetLeft(kCaptionLeft);
    CaptionLabel->SetTop(kCaptionTop);
    CaptionLabel->SetWidth(Width() - kCaptionSpare);
    CaptionLabel->SendToBack();
    TopRightImage->SetLeft(barWidth - TopRightImage->Width());
    TopCenterImage->SendToBack();
    TopCenterImage->SetLeft(TopLeftImage->Left() + TopLeftImage->Width());
    MinImage->SetLeft(barWidth - kMinButtonFromRight);
    MaxImage->SetLeft(barWidth - kMaxButtonFromRight);
    RestoreImage->SetLeft(barWidth - kMaxButtonFromRight);
    CloseImage->SetLeft(barWidth - kCloseButtonFromRight);
    TopPanel->Update();
}

void TNeoForm::BottomPanelResize(TObject*)
{
    BottomRightImage->SetLeft(BottomPanel->Width() - BottomRightImage->Width());
    BottomPanel->Update();
}

// ---- window commands -------------------------------------------------------------

void TNeoForm::MinImageClick(TObject*)
{
    // The main form stands for the application: minimising it hides the
    // whole application and leaves the form's own state alone.
    if (Application && Application->MainForm() == this)
        Application->Minimize();
    else
        SetWindowState(wsMinimized);
}

void TNeoForm::MaxImageClick(TObject*)
{
    SetWindowState(wsMaximized);
}

void TNeoForm::RestoreImageClick(TObject*)
{
    SetWindowState(wsNormal);
}

void TNeoForm::CloseImageClick(TObject*)
{
    Close();
}

void TNeoForm::CaptionLabelDblClick(TObject*)
{
    if (!(BorderIcons() & biMaximize))
        return;
    SetWindowState(WindowState() == wsMaximized ? wsNormal : wsMaximized);
}

// ---- moving by the caption ---------------------------------------------------------

void TNeoForm::CaptionLabelMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    FMoving = true;
    // The title bar sits at the window's top-left corner, so these are the
    // press point's offsets from the window's corner.
    FMoveDownX = X + CaptionLabel->Left();
    FMoveDownY = Y + CaptionLabel->Top();
}

void TNeoForm::CaptionLabelMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    FMoving = false;
}

void TNeoForm::CaptionLabelMouseMove(TObject*, TShiftState, int, int)
{
    if (!FMoving)
        return;
    if (WindowState() == wsMaximized)
        return;
    TPoint pointer;
    GetCursorPos(&pointer);
    SetTop(pointer.y - FMoveDownY);
    SetLeft(pointer.x - FMoveDownX);
}

// ---- sizing by the grips -------------------------------------------------------------

void TNeoForm::GripDown(int X, int Y)
{
    FSizing = true;
    FSizeDownX = X;
    FSizeDownY = Y;
}

template <typename Rule>
void TNeoForm::SizeByGrip(Rule rule)
{
    if (!FSizeable)
        return;
    if (WindowState() == wsMaximized)
        return;
    if (!FSizing)
        return;
    TPoint pointer;
    GetCursorPos(&pointer);
    TRect bounds = BoundsRect();
    rule(bounds, pointer);
    // One step: a refused size still lets a moved left or top edge move the
    // window, so it slides instead of shrinking.
    SetBoundsRect(bounds);
}

void TNeoForm::RightImageMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    GripDown(X, Y);
}

void TNeoForm::RightImageMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    FSizing = false;
}

void TNeoForm::RightImageMouseMove(TObject*, TShiftState, int, int)
{
    SizeByGrip([this](TRect& r, TPoint p) { r.Right = p.x + RightImage->Width() - FSizeDownX; });
}

void TNeoForm::BottomLeftImageMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    GripDown(X, Y);
}

void TNeoForm::BottomLeftImageMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    FSizing = false;
}

void TNeoForm::BottomLeftImageMouseMove(TObject*, TShiftState, int, int)
{
    SizeByGrip([this](TRect& r, TPoint p) {
        r.Left = p.x - FSizeDownX;
        r.Bottom = p.y + BottomLeftImage->Height() - FSizeDownY;
    });
}

void TNeoForm::BottomCenterImageMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    GripDown(X, Y);
}

void TNeoForm::BottomCenterImageMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    FSizing = false;
}

void TNeoForm::BottomCenterImageMouseMove(TObject*, TShiftState, int, int)
{
    SizeByGrip([this](TRect& r, TPoint p) { r.Bottom = p.y + BottomCenterImage->Height() - FSizeDownY; });
}

void TNeoForm::BottomRightImageMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    GripDown(X, Y);
}

void TNeoForm::BottomRightImageMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    FSizing = false;
}

void TNeoForm::BottomRightImageMouseMove(TObject*, TShiftState, int, int)
{
    SizeByGrip([this](TRect& r, TPoint p) {
        r.Right = p.x + BottomRightImage->Width() - FSizeDownX;
        r.Bottom = p.y + BottomRightImage->Height() - FSizeDownY;
    });
}

void TNeoForm::LeftImageMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    GripDown(X, Y);
}

void TNeoForm::LeftImageMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    FSizing = false;
}

void TNeoForm::LeftImageMouseMove(TObject*, TShiftState, int, int)
{
    SizeByGrip([this](TRect& r, TPoint p) { r.Left = p.x - FSizeDownX; });
}

void TNeoForm::TopImageMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    GripDown(X, Y);
}

void TNeoForm::TopImageMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    FSizing = false;
}

void TNeoForm::TopImageMouseMove(TObject*, TShiftState, int, int)
{
    SizeByGrip([this](TRect& r, TPoint p) { r.Top = p.y - FSizeDownY; });
}
