/*
 * Exercises saving and loading of the menu layout, the text record of which bars are shown and
 * where they are docked or floating. Most tests start from a model with a menu bar, two tool bars,
 * a pop-up and one tool, all visible at their default placement. They change the bars, save to or
 * load from a file in a temporary folder, and then look at the model again. Tool states and
 * pop-ups stay out of the file, and a damaged file must leave the model as it was. The last test
 * turns entries into text and back without a model.
 */
#include "platform/menubar/MenuBarModel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// Members are built in the order declared, so dir must stay above path, and model above the bands
// and the tool added to it. The framework makes a new fixture for each test, so changes to a band
// do not carry over.
struct Layout : ::testing::Test
{
    QTemporaryDir dir;
    QString path = dir.filePath("VLMO.MNU");
    MenuBarModel model;
    MenuBand *menu = model.addBand("Menu", "", BandKind::MenuBar);
    MenuBand *toolBar = model.addBand("ToolBar", "", BandKind::ToolBar);
    MenuBand *navigator = model.addBand("bndParameterNavigator", "", BandKind::ToolBar);
    MenuBand *edit = model.addBand("EditMenu", "", BandKind::Popup);
    MenuTool *renumber = toolBar->addTool(1, "MenuToolsRenumber");

    // Docked placements leave the rectangle null; only floating ones pass a position and size.
    static BandPlacement at(DockArea area, int row, int index, QRect floating = {})
    {
        return {area, row, index, floating};
    }

    // The file is truncated first, so repeated calls replace the text, and it is closed on return,
    // before a load reads it. Without the text flag the bytes, line ends included, reach the disk
    // as given. A failed ASSERT here leaves only this helper, not the test that called it.
    void writeFile(const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

} // namespace

TEST_F(Layout, RoundTripRestoresBarsButNeverToolStates)
{
    // Hidden, docked left and floating all differ from a new band's state, so a save that wrote
    // defaults would be noticed.
    toolBar->setVisible(false);
    toolBar->setPlacement(at(DockArea::Left, 1, 2));
    // The x of -30 checks that a signed coordinate survives the file.
    navigator->setPlacement(at(DockArea::Floating, 0, 0, QRect(-30, 40, 300, 28)));
    renumber->setEnabled(false);
    ASSERT_TRUE(model.saveLayout(path).ok());

    // The program's state moves on after the save ...
    toolBar->setVisible(true);
    toolBar->setPlacement(at(DockArea::Top, 0, 0));
    navigator->setPlacement(at(DockArea::Bottom, 0, 0));
    // The navigator was visible when saved, so hiding it now proves that a load also turns bands
    // on, not just off.
    navigator->setVisible(false);
    renumber->setEnabled(true);
    renumber->setChecked(true);

    // ... and a load brings back the bars only.
    const MenuLayoutResult result = model.loadLayout(path);
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(toolBar->visible());
    EXPECT_EQ(toolBar->placement(), at(DockArea::Left, 1, 2));
    EXPECT_TRUE(navigator->visible());
    EXPECT_EQ(navigator->placement(), at(DockArea::Floating, 0, 0, QRect(-30, 40, 300, 28)));
    // The tool was disabled at the time of the save and is enabled and checked now. Keeping the
    // present state shows that the load does not touch tools.
    EXPECT_TRUE(renumber->enabled());
    EXPECT_TRUE(renumber->checked());
}

TEST_F(Layout, FileNamesBarsOnlyAndNoTools)
{
    // A pop-up whose name is a number must be left out just like the one with a word for a name.
    model.addBand("35016", "Set", BandKind::Popup);
    const QByteArray text = model.layoutText();
    EXPECT_TRUE(text.startsWith("VELUMO MENU LAYOUT 1\r\n"));
    // The blank after the name makes this match the band called Menu and not a longer name that
    // begins the same way.
    EXPECT_TRUE(text.contains("band Menu "));
    EXPECT_TRUE(text.contains("band ToolBar "));
    EXPECT_FALSE(text.contains("EditMenu"));
    EXPECT_FALSE(text.contains("35016"));
    EXPECT_FALSE(text.contains("MenuToolsRenumber"));
}

TEST_F(Layout, ViewsWriteTheirPlacementBeforeASave)
{
    // A connection to a plain lambda runs directly inside the emit. The new placement is therefore
    // set before saveLayout goes on, and must be in the text it writes.
    QObject::connect(&model, &MenuBarModel::layoutAboutToBeSaved,
                     [&] { toolBar->setPlacement(at(DockArea::Right, 0, 1)); });
    ASSERT_TRUE(model.saveLayout(path).ok());
    // Moved away again, so that Right, 0, 1 can only come from the file.
    toolBar->setPlacement(at(DockArea::Top, 0, 0));
    ASSERT_TRUE(model.loadLayout(path).ok());
    EXPECT_EQ(toolBar->placement(), at(DockArea::Right, 0, 1));
}

TEST_F(Layout, BandsTheModelLacksArePassedOver)
{
    // The file below still names this band, so its first entry has no counterpart in the model.
    model.removeBand("bndParameterNavigator");
    // Besides the unknown band, this text has bare line feeds and spells ToolBar in lower case.
    // The load must accept both, and must still apply the entry that follows the unknown one.
    writeFile("VELUMO MENU LAYOUT 1\n"
              "band bndParameterNavigator visible=0 area=left row=0 index=0 x=0 y=0 width=0 "
              "height=0\n"
              "band toolbar visible=0 area=bottom row=0 index=0 x=0 y=0 width=0 height=0\n"
              "band EditMenu visible=0 area=bottom row=0 index=0 x=0 y=0 width=0 height=0\n");
    ASSERT_TRUE(model.loadLayout(path).ok());
    // Four bands less the removed one: the load must not create a band from a name in the file.
    EXPECT_EQ(model.bandCount(), 3);
    EXPECT_FALSE(toolBar->visible());
    EXPECT_EQ(toolBar->placement().area, DockArea::Bottom);
    // A pop-up has no place of its own, whatever a file says.
    EXPECT_TRUE(edit->visible());
    // The file does not mention the menu bar, so it keeps its state.
    EXPECT_TRUE(menu->visible());
}

// Loading is all or nothing: one bad line anywhere rejects the whole file, and the result names
// that line.
TEST_F(Layout, DamagedFilesChangeNothing)
{
    // Applied even in part, this line would hide the tool bar and dock it left, which the checks
    // in the loop would see.
    const QByteArray good = "band ToolBar visible=0 area=left row=0 index=0 x=0 y=0 width=0 "
                            "height=0\r\n";
    struct Case
    {
        const char *what;
        QByteArray text;
        int line;
    };
    const Case cases[] = {
            {"empty", "", 1},
            {"no header", good, 1},
            {"another header", "VELUMO MENU LAYOUT 2\r\n" + good, 1},
            {"binary", QByteArray("\x00\xff\x10\r\n", 5), 1},
            {"bad area", "VELUMO MENU LAYOUT 1\r\n" + QByteArray(good).replace("left", "middle"),
             2},
            {"flag not 0 or 1",
             "VELUMO MENU LAYOUT 1\r\n" + QByteArray(good).replace("visible=0", "visible=2"), 2},
            {"not a number", "VELUMO MENU LAYOUT 1\r\n" + QByteArray(good).replace("x=0", "x=1e3"),
             2},
            {"huge coordinate",
             "VELUMO MENU LAYOUT 1\r\n" + QByteArray(good).replace("y=0", "y=99999999999"), 2},
            {"negative row",
             "VELUMO MENU LAYOUT 1\r\n" + QByteArray(good).replace("row=0", "row=-1"), 2},
            {"field missing",
             "VELUMO MENU LAYOUT 1\r\n" + QByteArray(good).replace(" height=0", ""), 2},
            {"fields swapped",
             "VELUMO MENU LAYOUT 1\r\n"
                     + QByteArray(good).replace("row=0 index=0", "index=0 row=0"),
             2},
            {"unknown line", "VELUMO MENU LAYOUT 1\r\n" + good + "tool MenuEditCopy enabled=0\r\n",
             3},
            {"band twice",
             "VELUMO MENU LAYOUT 1\r\n" + good + QByteArray(good).replace("ToolBar", "TOOLBAR"), 3},
    };
    for (const Case &c : cases) {
        writeFile(c.text);
        // New spies in each round start at zero. They also catch a change that is made and then
        // undone, which the state checks alone would miss.
        QSignalSpy bandChanges(&model, &MenuBarModel::bandChanged);
        QSignalSpy toolChanges(&model, &MenuBarModel::toolChanged);
        const MenuLayoutResult result = model.loadLayout(path);
        EXPECT_EQ(result.status, MenuLayoutResult::Status::Damaged) << c.what;
        EXPECT_EQ(result.line, c.line) << c.what;
        EXPECT_TRUE(toolBar->visible()) << c.what;
        EXPECT_EQ(toolBar->placement(), BandPlacement{}) << c.what;
        EXPECT_EQ(bandChanges.count() + toolChanges.count(), 0) << c.what;
    }
}

TEST_F(Layout, MissingOrUnwritableFilesAreReported)
{
    EXPECT_EQ(model.loadLayout(dir.filePath("nothing-here")).status,
              MenuLayoutResult::Status::Missing);
    // A folder exists but cannot be read as a file, which is reported differently from a path with
    // nothing there.
    EXPECT_EQ(model.loadLayout(dir.path()).status, MenuLayoutResult::Status::Unreadable);
    EXPECT_EQ(model.saveLayout(dir.filePath("no/such/folder/VLMO.MNU")).status,
              MenuLayoutResult::Status::NotWritten);
    EXPECT_EQ(model.saveLayout(dir.path()).status, MenuLayoutResult::Status::NotWritten);
    // The save aimed at the folder itself must not have replaced it with a file.
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// A save that cannot be completed leaves the old file as it was.
TEST_F(Layout, AFailedSaveKeepsTheOldFile)
{
    ASSERT_TRUE(model.saveLayout(path).ok());
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Taking the write right from the folder, not from the file, means that no new file can be
    // created or renamed there. The save must then fail instead of writing over the old file in
    // place.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The text to be saved now differs from the old one, so an overwrite could not go unnoticed.
    toolBar->setVisible(false);
    const MenuLayoutResult result = model.saveLayout(path);
    // The rights come back before any check can end the test, because the temporary folder could
    // not be emptied without them.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (result.ok())
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(result.status, MenuLayoutResult::Status::NotWritten);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(MenuLayoutFile, NamesWithBlanksAndLineEndsRoundTrip)
{
    // Blanks separate the fields and line ends separate the entries, so a name holding either must
    // be written in a form that cannot be taken for a separator. The percent sign checks that the
    // name is not treated as a pattern.
    const std::vector<MenuLayoutEntry> entries{
            {"Tool Bar %1", false, {DockArea::Bottom, 3, 4, QRect(1, 2, 3, 4)}},
            {"Zeile\nzwei", true, {DockArea::Right, 0, 0, QRect()}},
    };
    const QByteArray text = MenuLayoutFile::write(entries);
    // Changing the line ends to bare line feeds imitates a file that has been through another
    // editor. The line feed inside the second name must still come back.
    const auto back = MenuLayoutFile::read(QByteArray(text).replace("\r\n", "\n"));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].band, QString("Tool Bar %1"));
    EXPECT_FALSE((*back)[0].visible);
    EXPECT_EQ((*back)[0].placement, entries[0].placement);
    EXPECT_EQ((*back)[1].band, QString("Zeile\nzwei"));
}
