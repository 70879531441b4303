#include "platform/vcl/image.h"

#include "platform/graphics/canvas.h"
#include "platform/resources/resource_bundle.h"
#include "platform/vcl/accessible_description.h"
#include "platform/vcl/app_services.h"
#include "platform/vcl/picture_cache.h"
#include "platform/vcl/property_setters.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged()
{
    AdjustSize();
    Invalidate();
}

bool TImage::CanAutoSize(int& width, int& height)
{
    if (picture_.Width() <= 0 || picture_.Height() <= 0)
        return false;
    width = picture_.Width();
    height = picture_.Height();
    return true;
}

void TImage::Paint(gfx::Canvas& canvas)
{
    if (const TGraphic* graphic = picture_.Graphic())
        canvas.DrawBitmap(0, 0, graphic->PixelsAtScale(canvas.Scale()));
}

void TImage::DescribeAccessible(AccessibleDescription& d) const
{
    if (!OnClick)
        return;
    d.role = a11y::Role::PushButton;
    d.name = Hint();
    d.actions = {"click"};
}

const PropertyTable& TImage::Properties()
{
    static const PropertyTable table = [] {
        PropertyTable t{"TImage", &TControl::Properties(), {}};
        t.setters["Transparent"] = On<TImage>([](TImage& c, const DfmValue& v, auto&) { c.SetTransparent(BoolValue(v)); });
        // The picture is an embedded resource of the class whose description
        // names it.
        t.setters["Picture.Resource"] = On<TImage>([](TImage& c, const DfmValue& v, ReadContext& ctx) {
            if (v.kind != DfmValue::Kind::String)
                throw PropertyError{"expected a quoted resource name"};
            const auto bytes = ctx.description.resources ? ctx.description.resources().Find(v.text) : std::nullopt;
            if (!bytes)
                throw PropertyError{"missing picture resource '" + v.text + "'"};
            // Versions for high-density screens lie beside it: "name@2x".
            const ResourceBundle& bundle = ctx.description.resources();  // a constant table
            auto scaled = [&bundle, name = v.text](int scale) {
                return bundle.Find(name + "@" + std::to_string(scale) + "x");
            };
            // Embedded bytes: decoded once for every form that shows them.
            const std::string what = "'" + v.text + "'";
            AppServices* services = c.Services();
            c.Picture().SetGraphic(services ? services->Pictures().Jpeg(*bytes, what, scaled)
                                            : TJPEGImage::FromBytes(*bytes, what, scaled));
        });
        return t;
    }();
    return table;
}
