// Which Edit items and axis tools the parameter context offers, by window, axis, model and
// what was copied, pasted or reset before.
#include "tests/paramwindows/ParamWindowsFixture.h"

namespace velumo::testing {
namespace {

using namespace ParamToolNames;

// Puts a chosen window and axis of a set in focus and reads back which copy, paste, reset and undo
// tools the coordinator enables there. focus prepares the context, enabledOf turns the state of
// the tools into a list that can be compared, and pasteAndUndo narrows that to the tools that
// depend on earlier actions. The offers are worked out for the window in focus, so the tests call
// focus again after an action before they judge what is offered elsewhere. The results rest on
// three things: the series of the model, the kind of window and the place where the last paste or
// reset acted.
class EditMenu : public ParamWindowsFixture
{
protected:
    // Window id of a set showing an axis becomes the current window.
    void focus(clsParameters *set, int id, int axis = 0)
    {
        show(set, id);
        // Windows 0 and 3 offer no axis tools, so their axis is written straight into the set. The
        // other windows go through SetAxis, which acts on the window that show has just brought
        // up.
        if (id != 0 && id != 3)
            master->SetAxis(axis);
        else
            set->setWindowAxis(id, qint16(axis));
        // Comes last so that the tools are worked out with the new axis already in place.
        master->SetWindow(windows(set).handleOf(id));
    }
    // The result keeps the order of the names passed in, so an expected list must be written in
    // that same order.
    QStringList enabledOf(std::initializer_list<const char *> names) const
    {
        QStringList on;
        for (const char *name : names) {
            if (enabled(name))
                on << QLatin1String(name);
        }
        return on;
    }
    QStringList pasteAndUndo() const
    {
        return enabledOf({kPasteWindow, kPasteAxis, kPasteSet, kUndo});
    }
};

TEST_F(EditMenu, NothingCopiedOffersTheCopiesOfTheWindowAndItsAxes)
{
    // The ending of the model decides the axis tools: 281 offers X and Y, 481 adds Z and U. A null
    // checked entry means that no axis tool may be ticked.
    const struct
    {
        const char *model;
        int window;
        int axis;
        QStringList enabled;
        const char *checked;
    } cases[] = {
            {"RN700-MV281", 0, 0, {kCopyWindow, kCopySet}, nullptr},
            {"RN700-MV481", 3, 1, {kCopyWindow, kCopySet}, nullptr},
            {"RN700-MV281",
             5,
             1,
             {kCopyWindow, kCopyAxis, kResetAxis, kCopySet, "MenuPXAxis", "MenuPYAxis"},
             "MenuPYAxis"},
            {"RN700-MV481",
             5,
             1,
             {kCopyWindow, kCopyAxis, kResetAxis, kCopySet, "MenuPXAxis", "MenuPYAxis",
              "MenuPZAxis", "MenuPUAxis"},
             "MenuPYAxis"},
    };
    for (const auto &c : cases) {
        clsParameters *set = openSet(QLatin1String(c.model), QStringLiteral("S"));
        focus(set, c.window, c.axis);
        EXPECT_EQ(enabledOf({kCopyWindow, kPasteWindow, kCopyAxis, kPasteAxis, kResetAxis, kCopySet,
                             kUndo, "MenuPXAxis", "MenuPYAxis", "MenuPZAxis", "MenuPUAxis"}),
                  c.enabled)
                << c.model << " window " << c.window;
        for (const char *axisTool : kAxisTools)
            EXPECT_EQ(tool(axisTool)->checked(),
                      c.checked && QLatin1String(axisTool) == QLatin1String(c.checked))
                    << axisTool;
        // Leaves the list empty again, so each case runs with a single open set.
        master->DeleteSet(set);
    }
}

TEST_F(EditMenu, AWindowCopyIsOfferedInWindowsOfItsKindInTheSameSeries)
{
    clsParameters *rn1 = openSet("RN700-MV481", "RN 1");
    clsParameters *rn2 = openSet("RN700-MV281", "RN 2");
    clsParameters *t3 = openSet("T310K-MV281", "T3");
    focus(rn1, 5, 1);
    master->copy();

    // The copy came from window 5 on axis 1. Another axis or the smaller model of the same series
    // still accepts it, while another window or another series does not.
    const struct
    {
        clsParameters *set;
        int window;
        int axis;
        bool paste;
    } cases[] = {{rn1, 5, 0, true},
                 {rn2, 5, 1, true},
                 {rn2, 1, 0, false},
                 {rn1, 0, 0, false},
                 {t3, 5, 0, false}};
    for (const auto &c : cases) {
        focus(c.set, c.window, c.axis);
        EXPECT_EQ(enabled(kPasteWindow), c.paste) << c.set->Title().toStdString() << c.window;
        // Copying changes no value, so there is nothing to undo yet.
        EXPECT_FALSE(enabled(kUndo));
    }

    // Pasted into X of the second set: there Undo replaces the paste; elsewhere paste again.
    focus(rn2, 5, 0);
    master->paste();
    EXPECT_EQ(pasteAndUndo(), QStringList({kUndo}));
    focus(rn2, 5, 1);
    EXPECT_EQ(pasteAndUndo(), QStringList({kPasteWindow}));
    focus(rn1, 5, 0);
    EXPECT_EQ(pasteAndUndo(), QStringList({kPasteWindow}));
}

TEST_F(EditMenu, UndoOfAResetIsOfferedOnlyWhereTheResetActed)
{
    clsParameters *one = openSet("RN700-MV481", "One");
    clsParameters *two = openSet("RN700-MV481", "Two");
    focus(one, 2, 2);
    master->ResetAxis();
    // ResetAxis was called from window 2 but covers axis 2 of the set in other windows too, hence
    // the offer in window 5. Window 0 gets none although its axis is also 2.
    const struct
    {
        clsParameters *set;
        int window;
        int axis;
        bool undo;
    } axisReset[] = {{one, 2, 2, true},
                     {one, 5, 2, true},
                     {one, 5, 1, false},
                     {one, 0, 2, false},
                     {two, 2, 2, false}};
    for (const auto &c : axisReset) {
        focus(c.set, c.window, c.axis);
        EXPECT_EQ(enabled(kUndo), c.undo) << c.set->Title().toStdString() << c.window << c.axis;
        // A reset puts nothing on offer for pasting; only its undo appears.
        EXPECT_FALSE(enabled(kPasteWindow));
        EXPECT_FALSE(enabled(kPasteAxis));
    }

    focus(one, 4, 1);
    master->ResetAllAxes();
    // After a reset of all axes the axis in focus no longer matters, and windows 0 and 3 offer the
    // undo as well.
    for (int window : {0, 3, 1, 4}) {
        focus(one, window, 0);
        EXPECT_TRUE(enabled(kUndo)) << window;
    }
    focus(two, 4, 0);
    EXPECT_FALSE(enabled(kUndo));

    // A change of the list of open sets ends the offer of an undo.
    focus(one, 4, 0);
    master->DeleteSet(two);
    focus(one, 4, 0);
    EXPECT_FALSE(enabled(kUndo));
    // The state is back at 1; a reset that can still be undone reads 2, as the last test shows.
    EXPECT_EQ(master->PasteState(), 0 + 1);
}

TEST_F(EditMenu, ASetCopyIsOfferedInItsOwnSeriesOnly)
{
    clsParameters *lq1 = openSet("LQ5W-MV481", "LQ 1");
    clsParameters *lq2 = openSet("LQ5W-MV281", "LQ 2");
    clsParameters *rn = openSet("RN700-MV481", "RN");
    focus(lq1, 0);
    master->CopyParamSet();
    focus(lq2, 5);
    EXPECT_TRUE(enabled(kPasteSet));
    focus(rn, 5);
    EXPECT_FALSE(enabled(kPasteSet));

    focus(lq2, 1);
    master->PasteSet();
    // Unlike a window paste, which gives way to Undo where it was made, a set paste stays on offer
    // beside it.
    EXPECT_EQ(pasteAndUndo(), QStringList({kPasteSet, kUndo}));
    focus(lq1, 1);
    EXPECT_EQ(pasteAndUndo(), QStringList({kPasteSet}));
}

// A set copy stays tied to its own model: a later reset or copy in another series never
// offers it there, and its paste is what Undo then reverses.
TEST_F(EditMenu, ASetCopyIsNeverPastedIntoAnotherSeriesAfterAReset)
{
    clsParameters *rn = openSet("RN700-MV481", "RN");
    clsParameters *t3 = openSet("T310K-MV281", "T3");
    focus(rn, 1);
    master->CopyParamSet();
    focus(rn, 1);
    master->ResetAxis();
    focus(t3, 1);
    EXPECT_FALSE(enabled(kPasteSet));
    // Called directly although its tool is disabled, so PasteSet itself has to refuse the foreign
    // series.
    master->PasteSet();
    EXPECT_EQ(master->PasteState(), 2) << "nothing pasted: the reset's undo is untouched";
    EXPECT_EQ(master->UndoSet(), master->numberOf(rn));

    bool fvalid = false;
    rn->setWindowAxis(1, 0);
    // Written after the copy was taken, so 123 is missing from the copied set. The paste
    // overwrites it and only a working undo can bring it back.
    rn->setFeedRateParam(fvalid, QStringLiteral("MFR"), 123);
    focus(rn, 1);
    EXPECT_TRUE(enabled(kPasteSet));
    master->PasteSet();
    EXPECT_EQ(master->UndoKind(), 5);
    master->Undo();
    // FeedRateParam reads the axis window 1 is on, so that is set to the axis 123 was written to.
    rn->setWindowAxis(1, 0);
    EXPECT_EQ(rn->FeedRateParam(fvalid, QStringLiteral("MFR")), 123) << "undo restores the set";
}

} // namespace
} // namespace velumo::testing
