// A small form described in text, used to drive the whole path from
// description to components, events and handlers.
#pragma once

#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/form_class.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"

#include <string>
#include <vector>

namespace fixtures {
const ResourceBundle& VclTestResources();
}

class TSampleForm : public TForm {
public:
    using TForm::TForm;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TImage* Picture1 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;

    void FormCreate(TObject*) { log.push_back("create"); }
    void FormClose(TObject*, TCloseAction&) { log.push_back("close"); }
    void Button1Click(TObject*) { Label1->SetCaption(Edit1->Text()); log.push_back("button"); }
    void Picture1MouseDown(TObject*, TMouseButton, TShiftState, int x, int y)
    {
        log.push_back("picture " + std::to_string(x) + "," + std::to_string(y));
    }

    static const FormClass& StaticClass()
    {
        static const FormClass cls{"TSampleForm", nullptr, "sample.dfm", &fixtures::VclTestResources,
                                   {PUBLISHED_FIELD(TSampleForm, Panel1), PUBLISHED_FIELD(TSampleForm, Label1),
                                    PUBLISHED_FIELD(TSampleForm, Picture1), PUBLISHED_FIELD(TSampleForm, Edit1),
                                    PUBLISHED_FIELD(TSampleForm, Button1)},
                                   {PUBLISHED_HANDLER(TSampleForm, FormCreate),
                                    PUBLISHED_HANDLER(TSampleForm, FormClose),
                                    PUBLISHED_HANDLER(TSampleForm, Button1Click),
                                    PUBLISHED_HANDLER(TSampleForm, Picture1MouseDown)}};
        return cls;
    }
    const FormClass* Class() const override { return &StaticClass(); }

    std::vector<std::string> log;
};
