#include "platform/vcl/form_reader.h"

#include "platform/dfm/dfm_parser.h"
#include "platform/resources/resource_bundle.h"
#include "platform/text/encoding.h"
#include "platform/text/exception.h"
#include "platform/vcl/component_classes.h"
#include "platform/vcl/form_class.h"
#include "platform/vcl/property_table.h"
#include "platform/vcl/win_control.h"

#include <set>
#include <vector>

namespace {

class Reader {
public:
    Reader(TWinControl& form, const FormClass& formClass, const PropertyTable& formProperties)
        : form_(form), formClass_(formClass), formProperties_(formProperties)
    {
        form_.SetLoading(true);
    }

    void Read(const FormClass& description, std::string_view text)
    {
        description_ = &description;
        const DfmObject root = ParseDfm(text, description.descriptionName);
        rootLine_ = root.line;
        if (root.className != description.name)
            Fail(root.line, "the description is of " + root.className + ", expected " + description.name);
        if (!root.name.empty())
            form_.SetName(Utf8ToAnsi(root.name));
        ReadContext ctx{form_, description, formClass_};
        ApplyProperties(form_, formProperties_, root, ctx);
        for (const DfmObject& child : root.children)
            ReadChild(form_, child, ctx);
    }

    // Ends loading: every published field must have been filled, then every
    // component learns it is complete, owner first.
    void Finish()
    {
        for (const FormClass* c = &formClass_; c; c = c->parent)
            for (const PublishedField& field : c->fields)
                if (!filled_.contains(field.name))
                    Fail(rootLine_, "no component fills the field '" + field.name + "' of " + c->name);
        form_.SetLoading(false);
        for (TControl* c : created_)
            c->SetLoading(false);
        form_.Loaded();
        for (TControl* c : created_)
            c->Loaded();
    }

private:
    [[noreturn]] void Fail(int line, const std::string& message) const
    {
        throw Exception(Utf8ToAnsi(description_->descriptionName + "(" + std::to_string(line) + "): " + message));
    }

    void ApplyProperties(TComponent& target, const PropertyTable& table, const DfmObject& object, ReadContext& ctx)
    {
        for (const DfmProperty& p : object.properties) {
            const PropertySetter* setter = table.Find(p.name);
            if (!setter)
                Fail(p.line, "unknown property '" + p.name + "' of " + table.className);
            try {
                (*setter)(target, p.value, ctx);
            } catch (const PropertyError& e) {
                Fail(p.line, p.name + ": " + e.message);
            } catch (const Exception& e) {
                Fail(p.line, p.name + ": " + AnsiToUtf8(e.Message));
            }
        }
    }

    void ReadChild(TWinControl& parent, const DfmObject& object, ReadContext& ctx)
    {
        if (object.kind == DfmObject::Kind::Inline)
            Fail(object.line, "'" + object.name + "': inline components are not supported");
        const ComponentClass* cls = FindComponentClass(object.className);
        if (!cls)
            Fail(object.line, "unknown class '" + object.className + "'");
        if (object.name.empty())
            Fail(object.line, "a " + object.className + " needs a name");
        TControl* control = object.kind == DfmObject::Kind::Inherited ? FindInherited(object, *cls)
                                                                       : CreateChild(parent, object, *cls);

        ApplyProperties(*control, *cls->properties, object, ctx);

        if (!object.children.empty()) {
            auto* container = dynamic_cast<TWinControl*>(control);
            if (!container)
                Fail(object.children.front().line, "a " + object.className + " cannot hold other components");
            for (const DfmObject& child : object.children)
                ReadChild(*container, child, ctx);
        }
    }

    // A component an ancestor's description made, which this description
    // changes ("inherited Name: TClass").
    TControl* FindInherited(const DfmObject& object, const ComponentClass& cls)
    {
        auto* control = dynamic_cast<TControl*>(form_.FindComponent(Utf8ToAnsi(object.name)));
        if (!control)
            Fail(object.line, "'" + object.name + "' is not a component of an ancestor");
        if (!cls.isInstance(*control))
            Fail(object.line, "'" + object.name + "' is not a " + object.className);
        return control;
    }

    TControl* CreateChild(TWinControl& parent, const DfmObject& object, const ComponentClass& cls)
    {
        const AnsiString name = Utf8ToAnsi(object.name);
        if (form_.FindComponent(name))
            Fail(object.line, "a component named '" + object.name + "' exists already");

        std::unique_ptr<TControl> owned = cls.create(&form_);
        owned->SetName(name);
        owned->SetLoading(true);
        TControl* control = form_.Adopt(std::move(owned));
        created_.push_back(control);
        control->SetParent(&parent);

        if (const PublishedField* field = formClass_.FindField(object.name)) {
            if (!field->assign(form_, control))
                Fail(object.line, "the field '" + object.name + "' of " + formClass_.name + " cannot hold a " +
                                      object.className);
            filled_.insert(object.name);
        }
        return control;
    }

    TWinControl& form_;
    const FormClass& formClass_;
    const PropertyTable& formProperties_;
    const FormClass* description_ = nullptr;
    int rootLine_ = 1;  // of the description read last
    std::vector<TControl*> created_;
    std::set<std::string, std::less<>> filled_;  // published fields that hold a component
};

std::string_view DescriptionText(const FormClass& cls)
{
    if (!cls.resources)
        throw Exception(Utf8ToAnsi("no resources are stored for " + cls.name));
    const auto bytes = cls.resources().Find(cls.descriptionName);
    if (!bytes)
        throw Exception(Utf8ToAnsi("the description " + cls.descriptionName + " of " + cls.name + " is missing"));
    return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
}

} // namespace

void ReadStoredDescriptions(TWinControl& form, const FormClass& formClass, const PropertyTable& formProperties)
{
    std::vector<const FormClass*> chain;
    for (const FormClass* c = &formClass; c; c = c->parent)
        chain.insert(chain.begin(), c);

    Reader reader(form, formClass, formProperties);
    for (const FormClass* cls : chain)
        reader.Read(*cls, DescriptionText(*cls));
    reader.Finish();
}

void ReadDescriptionText(TWinControl& form, const FormClass& formClass, const PropertyTable& formProperties,
                         std::string_view text)
{
    Reader reader(form, formClass, formProperties);
    reader.Read(formClass, text);
    reader.Finish();
}
