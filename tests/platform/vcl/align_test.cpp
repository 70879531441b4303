#include "headless_fixture.h"

#include "platform/vcl/panel.h"

namespace {

struct Piece {
    const char* name;
    TAlign align;
    TRect stored;    // bounds before alignment
    TRect expected;  // bounds after
};

// Aligns the pieces, created in order, inside a 300 x 200 parent.
void CheckLayout(const std::vector<Piece>& pieces)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    std::vector<TPanel*> created;
    // As when a description is read: every alignment is set before the
    // first layout, so ties are decided on the stored positions.
    form.DisableAlign();
    for (const Piece& p : pieces) {
        auto* panel = form.Create<TPanel>();
        panel->SetBoundsRect(p.stored);
        panel->SetParent(&form);
        created.push_back(panel);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
        created[i]->SetAlign(pieces[i].align);
    form.EnableAlign();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(created[i]->BoundsRect(), pieces[i].expected) << pieces[i].name;

    // The layout follows the parent's size.
    form.SetBounds(0, 0, 400, 300);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].align == alClient) {
            EXPECT_GT(created[i]->Width(), pieces[i].expected.Width()) << pieces[i].name;
        }
    }
}

TEST_F(HeadlessTest, AlignmentTakesTopBottomLeftRightThenClient)
{
    CheckLayout({
        {"client", alClient, Bounds(5, 5, 10, 10), Bounds(10, 40, 277, 148)},
        {"right", alRight, Bounds(0, 0, 13, 50), Bounds(287, 40, 13, 148)},
        {"left", alLeft, Bounds(0, 0, 10, 50), Bounds(0, 40, 10, 148)},
        {"bottom", alBottom, Bounds(0, 0, 50, 12), Bounds(0, 188, 300, 12)},
        {"top", alTop, Bounds(0, 0, 50, 40), Bounds(0, 0, 300, 40)},
    });
}

TEST_F(HeadlessTest, AlignmentTiesKeepCreationOrderForTopAndReverseItForBottom)
{
    CheckLayout({
        {"top A", alTop, Bounds(0, 0, 10, 20), Bounds(0, 0, 300, 20)},
        {"top B", alTop, Bounds(0, 0, 10, 30), Bounds(0, 20, 300, 30)},
        {"bottom A", alBottom, Bounds(0, 100, 10, 10), Bounds(0, 185, 300, 10)},
        {"bottom B", alBottom, Bounds(0, 105, 10, 5), Bounds(0, 195, 300, 5)},
    });
    // Without ties the stored positions decide: the lower bottom piece and
    // the leftmost left piece go first.
    CheckLayout({
        {"bottom A", alBottom, Bounds(0, 90, 10, 10), Bounds(0, 190, 300, 10)},
        {"bottom B", alBottom, Bounds(0, 80, 10, 10), Bounds(0, 180, 300, 10)},
        {"left A", alLeft, Bounds(50, 0, 5, 10), Bounds(7, 0, 5, 180)},
        {"left B", alLeft, Bounds(20, 0, 7, 10), Bounds(0, 0, 7, 180)},
    });
}

TEST_F(HeadlessTest, HiddenControlsTakeNoSpaceAndPanelBevelsInsetTheirChildren)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto* top = form.Create<TPanel>();
    top->SetParent(&form);
    top->SetHeight(30);
    top->SetAlign(alTop);
    auto* client = form.Create<TPanel>();
    client->SetParent(&form);
    client->SetAlign(alClient);
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 30, 200, 70));
    top->SetVisible(false);
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 200, 100));

    // A raised panel keeps its one-pixel bevel clear.
    auto* inner = form.Create<TPanel>();
    inner->SetParent(client);
    inner->SetAlign(alClient);
    EXPECT_EQ(inner->BoundsRect(), Bounds(1, 1, 198, 98));
    client->SetBevelOuter(bvNone);
    EXPECT_EQ(inner->BoundsRect(), Bounds(0, 0, 200, 100));
}

}  // namespace
