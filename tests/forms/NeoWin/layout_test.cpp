// The frame's layout for any window size, and which piece takes the mouse
// where.
#include "frame_fixture.h"

namespace {

struct PiecePlace {
    std::string name;
    TRect bounds;  // bars, borders and free rectangle: in the window; other pieces: in their bar
};

// The frame of a W x H window once the title pieces hold their pictures.
std::vector<PiecePlace> FrameGeometry(int w, int h)
{
    return {
        {"TopPanel", Bounds(0, 0, w, 40)},
        {"BottomPanel", Bounds(0, h - 12, w, 12)},
        {"LeftImage", Bounds(0, 40, 10, h - 52)},
        {"RightImage", Bounds(w - 13, 40, 13, h - 52)},
        {"Client", Bounds(10, 40, w - 23, h - 52)},
        {"TopImage", Bounds(0, 0, w, 6)},
        {"TopLeftImage", Bounds(0, 0, 81, 49)},
        {"TopCenterImage", Bounds(81, 0, 1024, 40)},
        {"TopRightImage", Bounds(w - 94, 0, 94, 49)},
        {"CaptionLabel", Bounds(82, 11, w - 175, 31)},
        {"ControlBoxImage", Bounds(4, 5, 37, 21)},
        {"MinImage", Bounds(w - 55, 4, 17, 19)},
        {"MaxImage", Bounds(w - 38, 4, 17, 19)},
        {"RestoreImage", Bounds(w - 38, 4, 17, 19)},
        {"CloseImage", Bounds(w - 21, 4, 17, 19)},
        {"BottomLeftImage", Bounds(0, 0, 10, 12)},
        {"BottomCenterImage", Bounds(8, 0, 1024, 12)},
        {"BottomRightImage", Bounds(w - 12, 0, 12, 12)},
    };
}

// A few places worked out by hand, so the formulas above are checked too.
struct Anchor {
    int width, height;
    int captionWidth, topRightLeft, minLeft, closeLeft, rightBorderLeft, bottomTop, bottomRightLeft;
    TRect client;
};
const Anchor kSizes[] = {
    {536, 353, 361, 442, 481, 515, 523, 341, 524, Bounds(10, 40, 513, 301)},  // the stored size
    {415, 322, 240, 321, 360, 394, 402, 310, 403, Bounds(10, 40, 392, 270)},  // the cipher form's size
    {200, 60, 25, 106, 145, 179, 187, 48, 188, Bounds(10, 40, 177, 8)},       // the smallest window
    {1300, 900, 1125, 1206, 1245, 1279, 1287, 888, 1288, Bounds(10, 40, 1277, 848)},
    {536, 353, 361, 442, 481, 515, 523, 341, 524, Bounds(10, 40, 513, 301)},  // back again
};

TEST_F(FrameTest, LayoutPlacesEveryPieceForEachWindowSize)
{
    headless->SetScreen({0, 0, 1600, 1000});
    headless->SetWorkArea(TRect{0, 0, 1600, 1000});
    TProbeFrame* form = CreateFrame();
    // A derived form's content fills what the frame leaves free.
    auto* client = form->Create<TPanel>();
    client->SetName("Client");
    client->SetParent(form);
    client->SetAlign(alClient);
    form->Show();

    for (const Anchor& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        form->SetBounds(form->Left(), form->Top(), size.width, size.height);
        ASSERT_EQ(form->Width(), size.width);
        ASSERT_EQ(form->Height(), size.height);

        EXPECT_EQ(form->CaptionLabel->Width(), size.captionWidth);
        EXPECT_EQ(form->TopRightImage->Left(), size.topRightLeft);
        EXPECT_EQ(form->MinImage->Left(), size.minLeft);
        EXPECT_EQ(form->CloseImage->Left(), size.closeLeft);
        EXPECT_EQ(form->RightImage->Left(), size.rightBorderLeft);
        EXPECT_EQ(form->BottomPanel->Top(), size.bottomTop);
        EXPECT_EQ(form->BottomRightImage->Left(), size.bottomRightLeft);
        EXPECT_EQ(client->BoundsRect(), size.client);

        for (const PiecePlace& expected : FrameGeometry(size.width, size.height)) {
            auto* piece = dynamic_cast<TControl*>(form->FindComponent(expected.name));
            ASSERT_NE(piece, nullptr) << expected.name;
            EXPECT_EQ(piece->BoundsRect(), expected.bounds) << expected.name;
        }
    }
}

TEST_F(FrameTest, LayoutRunsWhenTheWindowIsCreatedNotWhileReading)
{
    TProbeFrame* form = CreateFrame();
    EXPECT_EQ(form->CaptionLabel->BoundsRect(), Bounds(85, 10, 356, 31));  // as stored
    EXPECT_EQ(form->TopCenterImage->Left(), 80);
    EXPECT_EQ(form->MinImage->Left(), 484);

    form->Show();
    EXPECT_EQ(form->CaptionLabel->BoundsRect(), Bounds(82, 11, 361, 31));
    EXPECT_EQ(form->TopCenterImage->Left(), 81);
    EXPECT_EQ(form->MinImage->Left(), 481);
}

struct Routing {
    int x, y;  // in the 536 x 353 window
    const char* piece;
};

const Routing kRouting[] = {
    // The top six rows belong to TopImage, except where a button lies.
    {0, 0, "TopImage"}, {300, 5, "TopImage"}, {481, 3, "TopImage"}, {535, 5, "TopImage"},
    // Buttons from row 4 on, edge to edge.
    {481, 4, "MinImage"}, {497, 22, "MinImage"}, {498, 4, "MaxImage"}, {514, 22, "MaxImage"},
    {515, 4, "CloseImage"}, {531, 22, "CloseImage"}, {532, 10, "TopRightImage"}, {481, 23, "TopRightImage"},
    // The control box from row 6 to 25, x 4 to 40.
    {4, 6, "ControlBoxImage"}, {40, 25, "ControlBoxImage"}, {4, 5, "TopImage"}, {3, 10, "TopLeftImage"},
    {41, 10, "TopLeftImage"}, {20, 26, "TopLeftImage"},
    // The caption from x 82 to W - 95, rows 11 to 39.
    {82, 11, "CaptionLabel"}, {441, 39, "CaptionLabel"}, {300, 20, "CaptionLabel"},
    {81, 20, "TopCenterImage"}, {80, 20, "TopLeftImage"}, {442, 20, "TopRightImage"}, {300, 10, "TopCenterImage"},
    {300, 6, "TopCenterImage"},
    // Borders and the bottom bar; columns 8 and 9 belong to the bottom edge.
    {5, 100, "LeftImage"}, {523, 100, "RightImage"}, {535, 340, "RightImage"}, {300, 100, "NeoForm"},
    {7, 347, "BottomLeftImage"}, {8, 347, "BottomCenterImage"}, {9, 352, "BottomCenterImage"},
    {523, 347, "BottomCenterImage"}, {524, 341, "BottomRightImage"}, {535, 352, "BottomRightImage"},
};

TEST_F(FrameTest, MouseGoesToTheTopmostVisiblePiece)
{
    TProbeFrame* form = ShowFrame();
    for (const Routing& r : kRouting) {
        TControl* piece = PieceAt(*form, r.x, r.y);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->Name(), r.piece) << "at " << r.x << "," << r.y;
    }

    // Hidden buttons leave their places to the title piece beneath.
    TSystemMenuFrame* bare = ShowFrame<TSystemMenuFrame>();
    EXPECT_EQ(PieceAt(*bare, 481, 10), bare->TopRightImage);
    EXPECT_EQ(PieceAt(*bare, 498, 10), bare->TopRightImage);
    EXPECT_EQ(PieceAt(*bare, 515, 10), bare->CloseImage);
}

}  // namespace
