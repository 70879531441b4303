// The property tables of the framework's control classes and of forms, and
// the registry of the classes a description may create.
#include "platform/resources/resource_bundle.h"
#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/form_class.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/property_table.h"
#include "platform/vcl/property_values.h"

#include <array>

namespace {

// Setter for a property of class T.
template <typename T, typename F>
PropertySetter On(F f)
{
    return [f](TComponent& c, const DfmValue& v, ReadContext& ctx) { f(static_cast<T&>(c), v, ctx); };
}

// Binds an event property to a published handler of the form.
template <typename Event>
Event BindHandler(const DfmValue& v, ReadContext& ctx)
{
    const std::string& name = IdentifierValue(v);
    const PublishedHandler* handler = ctx.formClass.FindHandler(name);
    if (!handler)
        throw PropertyError{"unknown handler '" + name + "' in " + ctx.formClass.name};
    const auto* bind = std::get_if<std::function<Event(TForm&)>>(&handler->bind);
    if (!bind)
        throw PropertyError{"handler '" + name + "' does not have the parameters this event passes"};
    return (*bind)(ctx.form);
}

TCursor CursorValue(const DfmValue& v)
{
    if (v.kind == DfmValue::Kind::Integer)
        return static_cast<TCursor>(IntegerValue(v));
    return EnumValue<TCursor>(v, {{"crDefault", crDefault}, {"crNone", crNone}, {"crArrow", crArrow},
                                  {"crCross", crCross}, {"crIBeam", crIBeam}, {"crSizeNESW", crSizeNESW},
                                  {"crSizeNS", crSizeNS}, {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
                                  {"crHourGlass", crHourGlass}, {"crNo", crNo}, {"crHandPoint", crHandPoint},
                                  {"crSizeAll", crSizeAll}});
}

TAlignment AlignmentValue(const DfmValue& v)
{
    return EnumValue<TAlignment>(v, {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify},
                                     {"taCenter", taCenter}});
}

TBevelCut BevelValue(const DfmValue& v)
{
    return EnumValue<TBevelCut>(v, {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised},
                                    {"bvSpace", bvSpace}});
}

void SetFontPart(TControl& c, const std::string& part, const DfmValue& v)
{
    TFont font = c.Font();
    if (part == "Name")
        font.Name = TextValue(v);
    else if (part == "Height")
        font.Height = IntegerValue(v);
    else if (part == "Size")
        font.Height = -(IntegerValue(v) * 96 + 36) / 72;
    else if (part == "Color")
        font.Color = ColorValue(v);
    else if (part == "Charset")
        font.Charset = v.kind == DfmValue::Kind::Integer
                           ? static_cast<TFontCharset>(IntegerValue(v))
                           : EnumValue<TFontCharset>(v, {{"ANSI_CHARSET", ANSI_CHARSET},
                                                         {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                                         {"SYMBOL_CHARSET", SYMBOL_CHARSET},
                                                         {"GB2312_CHARSET", GB2312_CHARSET}});
    else if (part == "Style")
        font.Style = SetValue<TFontStyles>(v, {{"fsBold", fsBold}, {"fsItalic", fsItalic},
                                               {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}});
    c.SetFont(font);
}

PropertyTable MakeControlTable()
{
    PropertyTable t;
    auto& s = t.setters;
    s["Left"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetLeft(IntegerValue(v)); });
    s["Top"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetTop(IntegerValue(v)); });
    s["Width"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetWidth(IntegerValue(v)); });
    s["Height"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetHeight(IntegerValue(v)); });
    s["ClientWidth"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetClientWidth(IntegerValue(v)); });
    s["ClientHeight"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetClientHeight(IntegerValue(v)); });
    s["Align"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) {
        c.SetAlign(EnumValue<TAlign>(v, {{"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom},
                                         {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}}));
    });
    s["Visible"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetVisible(BoolValue(v)); });
    s["Enabled"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetEnabled(BoolValue(v)); });
    s["Cursor"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetCursor(CursorValue(v)); });
    s["Hint"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetHint(TextValue(v)); });
    s["ShowHint"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetShowHint(BoolValue(v)); });
    s["ParentShowHint"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetParentShowHint(BoolValue(v)); });
    s["Color"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetColor(ColorValue(v)); });
    s["ParentColor"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetParentColor(BoolValue(v)); });
    s["ParentFont"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetParentFont(BoolValue(v)); });
    for (const char* part : {"Name", "Height", "Size", "Color", "Charset", "Style"})
        s[std::string("Font.") + part] = On<TControl>(
            [p = std::string(part)](TControl& c, const DfmValue& v, auto&) { SetFontPart(c, p, v); });
    s["Caption"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetCaption(TextValue(v)); });
    s["AutoSize"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetAutoSize(BoolValue(v)); });
    s["Tag"] = On<TControl>([](TControl&, const DfmValue& v, auto&) { IntegerValue(v); });
    s["OnClick"] = On<TControl>([](TControl& c, const DfmValue& v, ReadContext& ctx) { c.OnClick = BindHandler<TNotifyEvent>(v, ctx); });
    s["OnDblClick"] = On<TControl>([](TControl& c, const DfmValue& v, ReadContext& ctx) { c.OnDblClick = BindHandler<TNotifyEvent>(v, ctx); });
    s["OnMouseDown"] = On<TControl>([](TControl& c, const DfmValue& v, ReadContext& ctx) { c.OnMouseDown = BindHandler<TMouseEvent>(v, ctx); });
    s["OnMouseMove"] = On<TControl>([](TControl& c, const DfmValue& v, ReadContext& ctx) { c.OnMouseMove = BindHandler<TMouseMoveEvent>(v, ctx); });
    s["OnMouseUp"] = On<TControl>([](TControl& c, const DfmValue& v, ReadContext& ctx) { c.OnMouseUp = BindHandler<TMouseEvent>(v, ctx); });
    return t;
}

const PropertyTable& ControlProperties()
{
    static const PropertyTable table = MakeControlTable();
    return table;
}

const PropertyTable& WinControlProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t{&ControlProperties(), {}};
        t.setters["TabOrder"] = On<TWinControl>([](TWinControl& c, const DfmValue& v, auto&) { c.SetTabOrder(IntegerValue(v)); });
        t.setters["TabStop"] = On<TWinControl>([](TWinControl& c, const DfmValue& v, auto&) { c.SetTabStop(BoolValue(v)); });
        return t;
    }();
    return table;
}

const PropertyTable& PanelProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t{&WinControlProperties(), {}};
        auto& s = t.setters;
        s["BevelOuter"] = On<TPanel>([](TPanel& c, const DfmValue& v, auto&) { c.SetBevelOuter(BevelValue(v)); });
        s["BevelInner"] = On<TPanel>([](TPanel& c, const DfmValue& v, auto&) { c.SetBevelInner(BevelValue(v)); });
        s["BevelWidth"] = On<TPanel>([](TPanel& c, const DfmValue& v, auto&) { c.SetBevelWidth(IntegerValue(v)); });
        s["BorderWidth"] = On<TPanel>([](TPanel& c, const DfmValue& v, auto&) { c.SetBorderWidth(IntegerValue(v)); });
        s["Alignment"] = On<TPanel>([](TPanel& c, const DfmValue& v, auto&) { c.SetAlignment(AlignmentValue(v)); });
        s["OnResize"] = On<TPanel>([](TPanel& c, const DfmValue& v, ReadContext& ctx) { c.OnResize = BindHandler<TNotifyEvent>(v, ctx); });
        return t;
    }();
    return table;
}

const PropertyTable& LabelProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t{&ControlProperties(), {}};
        t.setters["Alignment"] = On<TLabel>([](TLabel& c, const DfmValue& v, auto&) { c.SetAlignment(AlignmentValue(v)); });
        t.setters["Transparent"] = On<TLabel>([](TLabel& c, const DfmValue& v, auto&) { c.SetTransparent(BoolValue(v)); });
        return t;
    }();
    return table;
}

const PropertyTable& ImageProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t{&ControlProperties(), {}};
        t.setters["Transparent"] = On<TImage>([](TImage& c, const DfmValue& v, auto&) { c.SetTransparent(BoolValue(v)); });
        t.setters["Picture.Resource"] = On<TImage>([](TImage& c, const DfmValue& v, ReadContext& ctx) {
            if (v.kind != DfmValue::Kind::String)
                throw PropertyError{"expected a quoted resource name"};
            const auto bytes = ctx.description.resources ? ctx.description.resources().Find(v.text) : std::nullopt;
            if (!bytes)
                throw PropertyError{"missing picture resource '" + v.text + "'"};
            c.Picture().SetGraphic(TJPEGImage::FromBytes(*bytes, "'" + v.text + "'"));
        });
        return t;
    }();
    return table;
}

const PropertyTable& EditProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t{&WinControlProperties(), {}};
        auto& s = t.setters;
        s["Text"] = On<TEdit>([](TEdit& c, const DfmValue& v, auto&) { c.SetText(TextValue(v)); });
        s["MaxLength"] = On<TEdit>([](TEdit& c, const DfmValue& v, auto&) { c.SetMaxLength(IntegerValue(v)); });
        s["ReadOnly"] = On<TEdit>([](TEdit& c, const DfmValue& v, auto&) { c.SetReadOnly(BoolValue(v)); });
        s["AutoSelect"] = On<TEdit>([](TEdit& c, const DfmValue& v, auto&) { c.SetAutoSelect(BoolValue(v)); });
        s["OnChange"] = On<TEdit>([](TEdit& c, const DfmValue& v, ReadContext& ctx) { c.OnChange = BindHandler<TNotifyEvent>(v, ctx); });
        return t;
    }();
    return table;
}

const PropertyTable& ButtonProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t{&WinControlProperties(), {}};
        t.setters["Default"] = On<TButton>([](TButton& c, const DfmValue& v, auto&) { c.SetDefault(BoolValue(v)); });
        t.setters["Cancel"] = On<TButton>([](TButton& c, const DfmValue& v, auto&) { c.SetCancel(BoolValue(v)); });
        return t;
    }();
    return table;
}

template <typename T>
ComponentClass ClassOf(const char* name, const PropertyTable& properties)
{
    return {name, [](TComponent* owner) -> std::unique_ptr<TControl> { return std::make_unique<T>(owner); },
            &properties, [](const TControl& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
}

} // namespace

const ComponentClass* FindComponentClass(std::string_view name)
{
    static const std::array<ComponentClass, 5> classes{
        ClassOf<TPanel>("TPanel", PanelProperties()), ClassOf<TLabel>("TLabel", LabelProperties()),
        ClassOf<TImage>("TImage", ImageProperties()), ClassOf<TEdit>("TEdit", EditProperties()),
        ClassOf<TButton>("TButton", ButtonProperties())};
    for (const auto& c : classes)
        if (c.name == name)
            return &c;
    return nullptr;
}

const PropertyTable& FormProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t{&WinControlProperties(), {}};
        auto& s = t.setters;
        s["BorderStyle"] = On<TForm>([](TForm& f, const DfmValue& v, auto&) {
            f.SetBorderStyle(EnumValue<TFormBorderStyle>(v, {{"bsNone", bsNone}, {"bsSingle", bsSingle},
                                                             {"bsSizeable", bsSizeable}, {"bsDialog", bsDialog},
                                                             {"bsToolWindow", bsToolWindow},
                                                             {"bsSizeToolWin", bsSizeToolWin}}));
        });
        s["BorderIcons"] = On<TForm>([](TForm& f, const DfmValue& v, auto&) {
            f.SetBorderIcons(SetValue<TBorderIcons>(v, {{"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize},
                                                        {"biMaximize", biMaximize}, {"biHelp", biHelp}}));
        });
        s["Position"] = On<TForm>([](TForm& f, const DfmValue& v, auto&) {
            f.SetPosition(EnumValue<TPosition>(
                v, {{"poDesigned", poDesigned}, {"poDefault", poDefault}, {"poDefaultPosOnly", poDefaultPosOnly},
                    {"poDefaultSizeOnly", poDefaultSizeOnly}, {"poScreenCenter", poScreenCenter},
                    {"poDesktopCenter", poDesktopCenter}, {"poMainFormCenter", poMainFormCenter},
                    {"poOwnerFormCenter", poOwnerFormCenter}}));
        });
        s["WindowState"] = On<TForm>([](TForm& f, const DfmValue& v, auto&) {
            f.SetWindowState(EnumValue<TWindowState>(v, {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized},
                                                         {"wsMaximized", wsMaximized}}));
        });
        s["OldCreateOrder"] = On<TForm>([](TForm& f, const DfmValue& v, auto&) { f.SetOldCreateOrder(BoolValue(v)); });
        s["PixelsPerInch"] = On<TForm>([](TForm& f, const DfmValue& v, auto&) { f.SetPixelsPerInch(IntegerValue(v)); });
        s["TextHeight"] = On<TForm>([](TForm&, const DfmValue& v, auto&) { IntegerValue(v); });
        s["OnCreate"] = On<TForm>([](TForm& f, const DfmValue& v, ReadContext& ctx) { f.OnCreate = BindHandler<TNotifyEvent>(v, ctx); });
        s["OnShow"] = On<TForm>([](TForm& f, const DfmValue& v, ReadContext& ctx) { f.OnShow = BindHandler<TNotifyEvent>(v, ctx); });
        s["OnHide"] = On<TForm>([](TForm& f, const DfmValue& v, ReadContext& ctx) { f.OnHide = BindHandler<TNotifyEvent>(v, ctx); });
        s["OnResize"] = On<TForm>([](TForm& f, const DfmValue& v, ReadContext& ctx) { f.OnResize = BindHandler<TNotifyEvent>(v, ctx); });
        s["OnActivate"] = On<TForm>([](TForm& f, const DfmValue& v, ReadContext& ctx) { f.OnActivate = BindHandler<TNotifyEvent>(v, ctx); });
        s["OnDeactivate"] = On<TForm>([](TForm& f, const DfmValue& v, ReadContext& ctx) { f.OnDeactivate = BindHandler<TNotifyEvent>(v, ctx); });
        s["OnClose"] = On<TForm>([](TForm& f, const DfmValue& v, ReadContext& ctx) { f.OnClose = BindHandler<TCloseEvent>(v, ctx); });
        s["OnCanResize"] = On<TForm>([](TForm& f, const DfmValue& v, ReadContext& ctx) { f.OnCanResize = BindHandler<TCanResizeEvent>(v, ctx); });
        return t;
    }();
    return table;
}
