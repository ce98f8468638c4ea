/*
 * Links the parameter windows to the main window and supplies defaults that work when there is
 * none. Callers go through paramWindowHost(), which returns the registered host or else the static
 * default, so they never handle a null host. The default keeps the menu context and the indicator
 * text itself, and passes menu switches and control keys on to the shell.
 */
#include "paramwindows/ParamWindowHost.h"

#include "model/ui/FrmSelectMC.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/Seams.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

namespace velumo {

namespace {

ParamWindowHost defaultHost;
ParamWindowHost *currentHost = nullptr;
// The main window's own, made with the main window.
const SeamDeclaration paramWindowHostSeam(QStringLiteral("ParamWindowHost"),
                                          [] { return currentHost != nullptr; });

constexpr int kStringSel = 1723;

// The Ctrl+letter keys of the parameter windows and the tools they fire.
struct ControlKeyTool
{
    char letter;
    const char *tool;
};
// Letters are upper case so that they compare equal to the key codes passed in: code 67 matches
// 'C' and leads to MenuEditCopy.
constexpr ControlKeyTool kControlKeys[] = {
        {'A', "MenuEditSelectAll"}, {'C', "MenuEditCopy"},       {'F', "MenuEditFind"},
        {'M', "MenuToolsCompile"},  {'O', "MenuFileOpen"},       {'P', "MenuFilePrint"},
        {'R', "MenuToolsRenumber"}, {'S', "MenuFileSaveFile"},   {'T', "MenuEditPasteWindow"},
        {'V', "MenuEditPaste"},     {'W', "MenuEditCopyWindow"}, {'X', "MenuEditCut"},
        {'Z', "MenuEditUndo"},
};

} // namespace

void ParamWindowHost::showChild(QWidget *window)
{
    window->show();
}

int ParamWindowHost::loadedWindowCount() const
{
    // The main window is the starting 1, so two visible editor windows give 3.
    int count = 1;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits("ParamEditorWindow"))
            ++count;
    }
    return count;
}

void ParamWindowHost::setMenus(int context)
{
    m_menuContext = context;
    shell().SetMenus(context);
}

QString ParamWindowHost::treeNodeText(const QString &key) const
{
    (void)key;
    return {};
}

void ParamWindowHost::setTreeNodeText(const QString &key, const QString &text)
{
    (void)key, (void)text;
}

// The insert flag and the indicator change even when no line edit has the focus; only the
// selection depends on one. With b true, fInsert becomes false and up to 255 characters from the
// start are selected.
void ParamWindowHost::lblOVRtext(bool b)
{
    if (clsParamsMaster *master = clsParamsMaster::instance())
        master->fInsert = !b;
    m_overwriteIndicator = b ? LoadResString(kStringSel) : QString();
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!field)
        return;
    if (b)
        field->setSelection(0, 255);
    else
        field->deselect();
}

std::optional<QString> ParamWindowHost::chooseUnitModel()
{
    FrmSelectMC chooser;
    chooser.exec();
    if (!chooser.OkPressed())
        return std::nullopt;
    return chooser.MCName();
}

QPixmap ParamWindowHost::axisPicture(int axis) const
{
    static const char kLetters[] = "XYZU";
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    // Also keeps the index inside kLetters: axis 3 draws U, while axis 4 or -1 gets the blank
    // transparent picture.
    if (axis < 0 || axis > 3)
        return picture;
    QPainter painter(&picture);
    painter.setPen(Qt::darkBlue);
    painter.drawRect(0, 0, 19, 19);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString(QChar(kLetters[axis])));
    return picture;
}

int ParamWindowHost::processControlKey(int keyCode)
{
    MenuBarModel *bar = shell().menuBar();
    if (!bar)
        return 0;
    for (const ControlKeyTool &entry : kControlKeys) {
        if (keyCode != entry.letter)
            continue;
        MenuTool *tool = bar->tool(QLatin1String(entry.tool));
        // A listed letter whose tool is missing, disabled or hidden returns 0, the same answer as
        // a letter that is not in the table.
        if (!tool || !tool->enabled() || !tool->visible())
            return 0;
        bar->raiseToolClick(tool);
        return 1;
    }
    return 0;
}

bool ParamWindowHost::menuBarKeyDown(int keyCode, int shift)
{
    (void)keyCode, (void)shift;
    return false;
}

ParamWindowHost &paramWindowHost()
{
    return currentHost ? *currentHost : defaultHost;
}

// Only the pointer is kept, so the host stays the caller's and must be replaced or reset with null
// before it is destroyed.
void setParamWindowHost(ParamWindowHost *host)
{
    currentHost = host;
}

} // namespace velumo
