// TNeoForm: a borderless form that draws its own skinned frame from
// pictures: a title bar with a caption and picture buttons, borders on the
// left, right and bottom. It lays the pieces out for any window size, follows
// the window state and activation, keeps the size between 200 x 60 and the
// desktop work area, moves the window when the caption is dragged and, when
// sizing is switched on, resizes it when a border is dragged.
//
// Forms derive from it and put their own controls into the rectangle the
// frame leaves free (left 10, top 40, width W - 23, height H - 52).
#pragma once

#include "platform/vcl/form.h"
#include "platform/vcl/form_class.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"

class TNeoForm : public TForm {
public:
    explicit TNeoForm(TComponent* owner);
    ~TNeoForm() override;

    static const FormClass& StaticClass();
    const FormClass* Class() const override { return &StaticClass(); }

    // Published components.
    TPanel* TopPanel = nullptr;
    TImage* TopLeftImage = nullptr;
    TImage* TopCenterImage = nullptr;
    TPanel* BottomPanel = nullptr;
    TImage* BottomLeftImage = nullptr;
    TImage* BottomCenterImage = nullptr;
    TImage* BottomRightImage = nullptr;
    TImage* LeftImage = nullptr;
    TImage* RightImage = nullptr;
    TImage* ControlBoxImage = nullptr;
    TImage* MinImage = nullptr;
    TImage* MaxImage = nullptr;
    TImage* CloseImage = nullptr;
    TLabel* CaptionLabel = nullptr;
    TImage* TopImage = nullptr;
    TImage* RestoreImage = nullptr;
    TImage* GetFTopLeftImage = nullptr;
    TImage* GetFTopCenterImage = nullptr;
    TImage* GetFTopRightImage = nullptr;
    TImage* TopRightImage = nullptr;

    // Published handlers.
    void FormCreate(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize);
    void TopPanelResize(TObject* Sender);
    void BottomPanelResize(TObject* Sender);
    void RightImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void RightImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void RightImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void BottomLeftImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BottomLeftImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BottomLeftImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void BottomRightImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BottomRightImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BottomRightImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void LeftImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void LeftImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void LeftImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void TopImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TopImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TopImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void CaptionLabelMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CaptionLabelMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CaptionLabelMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void MinImageClick(TObject* Sender);
    void MaxImageClick(TObject* Sender);
    void CloseImageClick(TObject* Sender);
    void RestoreImageClick(TObject* Sender);
    void CaptionLabelDblClick(TObject* Sender);
    void BottomCenterImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BottomCenterImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BottomCenterImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

    // Frame state, for observers.
    bool Sizeable() const { return FSizeable; }
    bool Sizing() const { return FSizing; }
    bool Moving() const { return FMoving; }

    void WndProc(TMessage& Message) override;
    // Reads the descriptions, then runs the frame's construction steps.
    void InitializeForm() override;

protected:
    // Switches the grips' resizing on or off, with their cursors.
    void SetSizeable(bool on);
    // Gives the six grips their sizing cursors, or the default cursor.
    void UpdateGripCursors(bool on);
    // The desktop work area, in screen coordinates.
    TRect GetWorkArea();

private:
    void FillTitlePictures();
    // What every grip press does: a drag starts at this point of the grip.
    void GripDown(int X, int Y);
    // What every grip move does: when sizing applies, `rule` moves edges of
    // the bounds to follow the pointer, and the bounds are set in one step.
    template <typename Rule>
    void SizeByGrip(Rule rule);

    bool FSizeable = false;
    bool FSizing = false;
    int FSizeDownX = 0;
    int FSizeDownY = 0;
    bool FMoving = false;
    int FMoveDownX = 0;
    int FMoveDownY = 0;
};

// The bare frame form the application creates at start-up; never shown.
extern TNeoForm* NeoForm;
