/*
 * Turns menu bar events into calls on the installed command and menu state handlers. A click is
 * sorted by the start of its tool name, counted as a running command, handed to one handler and
 * then closed off, which may run an exit that was put off. Band events rebuild the File menu, hand
 * the Window menu on, keep check marks in step with the bars and pull floating bars back on
 * screen. Either handler may be null, so each is tested before use. The program values supply the
 * recent files and hold the tool bar's visibility.
 */
#include "mainwindow/CommandDispatch.h"

#include "core/GeneralCode.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MainWindowSeams.h"
#include "platform/Shell.h"
#include "platform/menubar/MenuBarModel.h"

namespace {

// Which handler a tool's name prefix reaches, and whether the File menu's title is off while it
// runs.
enum class Menu { File, Edit, View, Tools, Online, Window, Help, Param, Other };

// Only the first five characters count, without regard to case: MenuFileExit gives MenuF and so
// File. A shorter or unknown name matches no row and ends as Other, so a new menu needs a row here
// and a case in the switch of DispatchToolClick.
Menu menuOf(const QString &toolName)
{
    static const struct
    {
        const char16_t *prefix;
        Menu menu;
    } kPrefixes[] = {{u"MenuF", Menu::File},  {u"MenuE", Menu::Edit},   {u"MenuV", Menu::View},
                     {u"MenuT", Menu::Tools}, {u"MenuO", Menu::Online}, {u"MenuW", Menu::Window},
                     {u"MenuH", Menu::Help},  {u"MenuP", Menu::Param}};
    const QStringView head = QStringView(toolName).left(5);
    for (const auto &p : kPrefixes) {
        if (head.compare(QStringView(p.prefix), Qt::CaseInsensitive) == 0)
            return p.menu;
    }
    return Menu::Other;
}

bool is(const QString &name, QStringView wanted)
{
    return QStringView(name).compare(wanted, Qt::CaseInsensitive) == 0;
}

} // namespace

CommandDispatch::CommandDispatch(velumo::MenuBarModel &menus)
    : m_menus(menus)
{}

void CommandDispatch::DispatchToolClick(velumo::MenuTool *tool)
{
    // A click dropped here has not been counted yet, so no endCommand is owed for it.
    if (m_startingUp || !tool || !m_handlers)
        return;
    m_handlers->forceupdates();
    // The name is read once, before the handler runs, and settles both the branch and the steps
    // after it; these do not ask the tool again.
    const QString name = tool->name();
    const bool exit = is(name, u"MenuFileExit");
    // File > Exit is not a running command: the close it asks for must not find one running.
    if (!exit)
        beginCommand();
    const Menu menu = menuOf(name);
    // The other six menus leave the File title alone. Exit skips the switching off, but not the
    // switching on at the end.
    const bool fileTitleOff = menu == Menu::File || menu == Menu::Edit || menu == Menu::Other;
    if (fileTitleOff && !exit && m_state)
        m_state->EnableFileMenu(false);
    switch (menu) {
    case Menu::File:
        m_handlers->ProcessFileMenu(*tool);
        break;
    case Menu::Edit:
        m_handlers->ProcessEditMenu(*tool);
        break;
    case Menu::View:
        m_handlers->ProcessViewMenu(*tool);
        break;
    case Menu::Tools:
        m_handlers->ProcessToolMenu(*tool);
        break;
    case Menu::Online:
        m_handlers->ProcessOnlineMenu(*tool);
        break;
    case Menu::Window:
        m_handlers->ProcessWindowMenu(*tool);
        break;
    case Menu::Help:
        m_handlers->ProcessHelpMenu(*tool);
        break;
    case Menu::Param:
        m_handlers->ProcessParamMenu(*tool);
        break;
    case Menu::Other:
        m_handlers->ProcessOtherTool(*tool);
        break;
    }
    if (fileTitleOff && m_state)
        m_state->EnableFileMenu(true);
    // Ending the span comes last, after the File title is back on, because it may start the exit
    // that was put off.
    if (!exit)
        endCommand();
}

void CommandDispatch::endCommand()
{
    // The depth stops at 0, so an extra call cannot make it negative and hide the next command
    // from fCommandRunning. From depth 2, the first end leaves 1 and a pending exit waits; the
    // second reaches 0 and runs it.
    if (m_depth > 0)
        --m_depth;
    if (m_depth == 0 && m_exitPending)
        runPendingExit();
}

void CommandDispatch::runPendingExit()
{
    // Cleared before the handler is called, so an exit that does not go through is not tried again
    // after the next command.
    m_exitPending = false;
    velumo::MenuTool *exit = m_menus.tool(QStringLiteral("MenuFileExit"));
    if (exit && m_handlers)
        m_handlers->ProcessFileMenu(*exit);
}

void CommandDispatch::BandOpened(velumo::MenuBand *band)
{
    if (!band)
        return;
    if (is(band->name(), u"FileMenu"))
        rebuildFileMenu(*band);
    else if (is(band->name(), u"WindowMenu"))
        GeneralCode::BuildWindowMenu(band);
}

void CommandDispatch::rebuildFileMenu(velumo::MenuBand &band)
{
    auto enabled = [this](const char16_t *name) {
        const velumo::MenuTool *tool = m_menus.tool(QString::fromUtf16(name));
        return tool && tool->enabled();
    };
    auto setEnabled = [this](const char16_t *name, bool on) {
        if (velumo::MenuTool *tool = m_menus.tool(QString::fromUtf16(name)))
            tool->setEnabled(on);
    };
    // Both states must be read before the band is emptied, and are put back once the tools are in
    // again. Each one also sets its Save As partner.
    const bool saveProject = enabled(u"MenuFileSaveProject");
    const bool saveFile = enabled(u"MenuFileSaveFile");
    band.removeAllTools();
    static const char16_t *const kFixed[] = {u"MenuFileNew",           u"MenuFileOpen",
                                             u"MenuFileCloseFile",     u"MenuFileImportFromFile",
                                             u"MenuFileExportToFile",  u"MenuFileSaveProject",
                                             u"MenuFileSaveProjectAs", u"MenuFileCloseProject",
                                             u"MenuFilePrint",         u"MenuFileProperties",
                                             u"MenuFileExit"};
    for (const char16_t *name : kFixed)
        band.insertTool(-1, QString::fromUtf16(name));
    setEnabled(u"MenuFileSaveFile", saveFile);
    setEnabled(u"MenuFileSaveFileAs", saveFile);
    setEnabled(u"MenuFileSaveProject", saveProject);
    setEnabled(u"MenuFileSaveProjectAs", saveProject);

    const Trnx::ProgramValues &v = Trnx::values();
    // The smaller of the setting and the list's real length, so that at() stays in range.
    const int entries = std::min<int>(v.MRUNumber, int(v.MRUList.size()));
    int shown = 0;
    for (int i = 0; i < entries; ++i) {
        const QString &file = v.MRUList.at(i);
        // Blank slots use up no number: for the list a, blank, b the entries are tool 3001 with
        // number 1 and tool 3002 with number 2.
        if (file.isEmpty())
            continue;
        ++shown;
        velumo::MenuTool *entry = band.addTool(3000 + shown, file);
        if (!entry)
            continue;
        entry->setCaption(recentFileCaption(shown, file));
        entry->setBeginGroup(shown == 1);
    }
    m_menus.RecalcLayout();
}

void CommandDispatch::BandClosed(velumo::MenuBand *band)
{
    if (!band)
        return;
    const QString name = band->name();
    if (is(name, u"ToolBar")) {
        // The band's own visibility is the source here; the saved value and the check mark follow
        // it.
        Trnx::values().ToolBarVisible = band->visible();
        band->setVisible(Trnx::values().ToolBarVisible);
        if (velumo::MenuTool *check = m_menus.tool(QStringLiteral("MenuViewToolBar")))
            check->setChecked(Trnx::values().ToolBarVisible);
        m_menus.RecalcLayout();
    } else if (is(name, u"bndParameterNavigator")) {
        // Unlike the tool bar, this one is hidden and its check cleared whatever visibility it
        // reports.
        band->setVisible(false);
        if (velumo::MenuTool *check = m_menus.tool(QStringLiteral("MenuViewNavigator")))
            check->setChecked(false);
        m_menus.RecalcLayout();
    } else if (is(name, u"EditMenu")) {
        // Taken out at closing, so the entry does not stay in the band until the next opening.
        band->removeTool(QStringLiteral("MenuFileProperties"));
    }
}

namespace {

void keepFloatingBandOnScreen(velumo::MenuBand *band, QSize screen, int keptLeft, int keptRight)
{
    if (!band)
        return;
    // This is a copy, so the corrected place has to be set back on the band. Docked bars are left
    // alone; moveTo changes the position and keeps the size.
    velumo::BandPlacement place = band->placement();
    if (place.area != velumo::DockArea::Floating)
        return;
    const FloatingBand kept = keepBandOnScreen(
            {place.floating.top(), place.floating.left(), place.floating.width()}, screen, keptLeft,
            keptRight);
    place.floating.moveTo(kept.left, kept.top);
    band->setPlacement(place);
}

} // namespace

void CommandDispatch::BandMove(velumo::MenuBand *band, QSize screen)
{
    keepFloatingBandOnScreen(band, screen, 1, 20);
}

void CommandDispatch::BandResize(velumo::MenuBand *band, QSize screen)
{
    keepFloatingBandOnScreen(band, screen, 20, 1);
}

void CommandDispatch::ComboDropDown(velumo::MenuTool *combo)
{
    if (combo && m_handlers)
        m_handlers->makecbolist(*combo);
}

void CommandDispatch::ComboSelChange(velumo::MenuTool *combo)
{
    // The list index counts from 0 and the display sets from 1, so row 0 asks for set 1.
    if (combo && m_handlers)
        m_handlers->SetDisplaySet(combo->listIndex() + 1);
}

void CommandDispatch::ResetMenusToProject()
{
    const Trnx::ProjectFlags &flags = Trnx::projectFlags();
    if (flags.g_bProjectContextReady && !Trnx::values().fScriptPolling && m_state)
        m_state->SetMenus(0);
}

void CommandDispatch::CloseAll()
{
    for (velumo::FormEntry *form : velumo::shell().forms()) {
        const QString name = form->name();
        if (name == u"frmMDI" || name == u"frmCueCard")
            continue;
        form->close();
    }
}

FloatingBand keepBandOnScreen(FloatingBand band, QSize screen, int keptLeft, int keptRight)
{
    // On a screen 1080 high, a top of 1075 becomes 1060 and a top of -5 becomes 1. The upper edge
    // is tested last, so it wins on a very low screen.
    if (band.top > screen.height() - 20)
        band.top = screen.height() - 20;
    if (band.top < 0)
        band.top = 1;
    // A bar 200 wide at left -250 ends at -50; with keptLeft 1 it moves to -199, which leaves one
    // pixel showing.
    if (band.left + band.width < 0)
        band.left = keptLeft - band.width;
    // On a screen 1920 wide with keptRight 20, a left of 1950 becomes 1900.
    if (band.left > screen.width() - keptRight)
        band.left = screen.width() - keptRight;
    return band;
}

QString recentFileCaption(int n, const QString &fileName)
{
    // The number as a decimal with a leading blank, the access key on its last digit.
    const QString digits = u' ' + QString::number(n);
    // With the key on the last digit, entries 1 to 9 have their own keys, 10 answers to 0, and 11
    // shares 1 with the first.
    return digits.left(digits.size() - 1) + u'&' + digits.right(1) + QStringLiteral(": ")
           + fileName;
}
