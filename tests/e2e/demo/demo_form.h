// The demonstration form the end-to-end tests drive: a panel, labels (one
// Chinese), an edit, a button that copies the edit's text into a label and
// a picture. It reports on stdout what a test cannot see: where its controls
// lie on screen, when its first frame is on screen, and each click. The
// edit's text becoming "fail" raises an exception, which the framework
// reports in a message box.
#pragma once

#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/form_class.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"

namespace demo {
const ResourceBundle& DemoResources();
}

class TDemoForm : public TForm {
public:
    using TForm::TForm;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* ResultLabel = nullptr;
    TImage* Picture1 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;

    void FormShow(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Edit1Change(TObject* Sender);

    static const FormClass& StaticClass();
    const FormClass* Class() const override { return &StaticClass(); }
};
