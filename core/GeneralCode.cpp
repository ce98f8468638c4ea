/*
 * Refills the Window menu from the loaded forms, hands out window ids and holds the parameter
 * coordinator. BuildWindowMenu empties the band, reads each form's tag and name, has
 * BuildParamSetMenu make one sub-menu per parameter set, and numbers the entries last. Tags tie
 * these steps together: a set's first tag less one names its sub-menu band, and the six tags from
 * there on identify its windows. The factory has to be set before InitMDIObjects runs, or no
 * coordinator is made.
 */
#include "core/GeneralCode.h"

#include "core/ProgramValues.h"
#include "platform/Seams.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace GeneralCode {

namespace {

quint32 errorColour = 0;
std::function<std::unique_ptr<ParamsMasterLink>()> paramsMasterFactory;
std::unique_ptr<ParamsMasterLink> paramsMaster;
quint64 mdiObjectsMade = 0;
// Made by InitMDIObjects through the factory the main window installs.
const velumo::SeamDeclaration paramsMasterLinkSeam(QStringLiteral("ParamsMasterLink"),
                                                   [] { return paramsMaster != nullptr; });

// The counter added to this starts at 1, so entry ids run from 30001, below the window ids from
// 35008 on that number the sub-menu entries.
constexpr int kFirstWindowEntryId = 30000;
constexpr int kMaxNumberedEntries = 9;
constexpr int kBandsBeforeCleanUp = 16;

const char *const kFixedTools[]
        = {"MenuWindowCascade", "MenuWindowTileHorizontal", "MenuWindowTileVertical",
           "MenuWindowArrangeIcons", "MenuWindowCloseAll"};
const char kProjectTool[] = "MenuWindowProject";

// The texts of a parameter set's six windows, in window order.
const int kParameterWindowTexts[6] = {1455, 1458, 1456, 1457, 1459, 1460};

bool isParameterWindow(const QString &name)
{
    return name.size() >= 10 && name.right(10) == u"Parameters";
}

bool isFixedTool(const QString &name)
{
    if (name.compare(QLatin1String(kProjectTool), Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(std::begin(kFixedTools), std::end(kFixedTools), [&](const char *fixed) {
        return name.compare(QLatin1String(fixed), Qt::CaseInsensitive) == 0;
    });
}

// BuildParamSetMenu names its bands by number alone, such as "35008", which is how dropOldSetBands
// tells them from bands like "EditMenu".
bool isNumber(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// Sub-menu bands of earlier rebuilds pile up; past a limit they all go at once.
void dropOldSetBands(velumo::MenuBarModel *bar)
{
    if (bar->bandCount() <= kBandsBeforeCleanUp)
        return;
    // Counted down so that a removal cannot shift a band still to be visited.
    for (int at = bar->bandCount() - 1; at >= 0; --at) {
        if (isNumber(bar->bandAt(at)->name()))
            bar->removeBand(at);
    }
}

// Puts "&1 " to "&9 " in front of the first nine window entries.
void numberEntries(velumo::MenuBand *band)
{
    int k = 0;
    for (velumo::MenuTool *tool : band->tools()) {
        if (isFixedTool(tool->name()))
            continue;
        // The tenth entry makes k 10 and ends the loop, so it and those after it keep their plain
        // captions.
        if (++k > kMaxNumberedEntries)
            break;
        tool->setCaption(QStringLiteral("&%1 ").arg(k) + tool->caption());
    }
}

} // namespace

void setParamsMasterFactory(std::function<std::unique_ptr<ParamsMasterLink>()> factory)
{
    paramsMasterFactory = std::move(factory);
}

// The pointer stays owned here: null until InitMDIObjects has made a coordinator and again after
// its release, so callers test it and don't keep it.
ParamsMasterLink *obParamsMaster()
{
    return paramsMaster.get();
}

quint32 nErrorColour()
{
    return errorColour;
}

qint32 nLastWindowId()
{
    return Trnx::values().nLastWindowId;
}

// NextWindowId continues from this value, so setting it lower can hand out ids that open windows
// still carry.
void setLastWindowId(qint32 id)
{
    Trnx::values().nLastWindowId = id;
}

qint32 NextWindowId()
{
    // Multiples of 8, so that the three low bits of a parameter set's window tags hold the
    // window number plus one.
    qint32 &last = Trnx::values().nLastWindowId;
    // From 0 this gives 35000, already a multiple of 8, and returns 35008; from 35013 it rounds
    // down to 35008 and returns 35016.
    qint32 v = std::max<qint32>(last, 35000);
    v &= ~qint32(7);
    last = v + 8;
    return last;
}

qint32 tagValue(const QString &tag)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto match = leading.match(tag);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint32 value = match.captured(1).toInt(&ok);
    // Digits too large for 32 bits count as no number, and BuildWindowMenu leaves out windows
    // whose tag gives 0.
    return ok ? value : 0;
}

velumo::MenuBand *BuildParamSetMenu(velumo::FormEntry *window, velumo::MenuBarModel *bar)
{
    if (!window || !bar)
        return nullptr;
    const QString title = window->parameterSetTitle();
    // With a first tag of 35009 the base is 35008: the band is named "35008" and its entries carry
    // 35009 to 35014.
    const qint32 base = window->parameterSetFirstTag() - 1;
    velumo::MenuBand *band = bar->addBand(QString::number(base), title, velumo::BandKind::Popup);
    for (int k = 1; k <= 6; ++k) {
        velumo::MenuTool *tool = band->addTool(base + k, QString::number(base + k));
        tool->setCaption(QStringLiteral("&%1: ").arg(k) + title + u' '
                         + velumo::LoadResString(kParameterWindowTexts[k - 1]));
        tool->setTag(base + k);
    }
    return band;
}

void BuildWindowMenu(velumo::MenuBand *band)
{
    velumo::MenuBarModel *bar = velumo::shell().menuBar();
    if (!band || !bar)
        return;
    band->removeAllTools();
    for (const char *fixed : kFixedTools)
        band->insertTool(-1, QLatin1String(fixed));
    // Index just past the five fixed entries, or 6 once the project entry is added; it has to
    // change along with kFixedTools.
    int insertAt = 5;

    bool projectChecked = false;
    if (velumo::shell().projectShown()) {
        band->insertTool(-1, QLatin1String(kProjectTool));
        insertAt = 6;
        const QString focused = velumo::shell().focusedControlName();
        if (velumo::MenuTool *project = bar->tool(QLatin1String(kProjectTool));
            project && !focused.isEmpty()) {
            projectChecked = focused == u"TreeView1";
            project->setChecked(projectChecked);
        }
    }

    // Has to come before the loop below, or it could remove sub-menu bands that the new entries
    // refer to.
    dropOldSetBands(bar);

    const velumo::FormEntry *active = velumo::shell().activeForm();
    // Without an active form this is empty and matches no entry, since forms with an empty tag are
    // skipped.
    const QString activeTag = active ? active->tag() : QString();
    QList<qint32> listedSets;
    bool firstSet = true;
    bool ordinaryListed = false;
    int n = 0;
    for (velumo::FormEntry *form : velumo::shell().forms()) {
        if (!form)
            continue;
        const qint32 tag = tagValue(form->tag());
        if (tag == 0)
            continue;
        const bool parameters = isParameterWindow(form->name());
        // The first loaded window of a set stands for all six; the others are passed over before n
        // counts them.
        if (parameters && listedSets.contains(form->parameterSetFirstTag()))
            continue;
        ++n;
        const int id = kFirstWindowEntryId + n;
        velumo::MenuTool *tool = band->addTool(id, QString::number(parameters ? id : tag));
        tool->setCaption(form->caption());
        if (!parameters) {
            tool->setTag(tag);
            // While the project tree has the focus its own entry carries the check mark, so no
            // window entry gets one.
            if (!projectChecked && form->tag() == activeTag)
                tool->setChecked(true);
            // Each window goes right after the fixed entries, so the last loaded comes first.
            band->insertTool(insertAt, tool);
            ordinaryListed = true;
            continue;
        }
        if (firstSet) {
            tool->setBeginGroup(true);
            firstSet = false;
        }
        const qint32 firstTag = form->parameterSetFirstTag();
        if (velumo::MenuBand *sub = BuildParamSetMenu(form, bar))
            tool->setSubBand(sub->name());
        tool->setCaption(form->parameterSetTitle());
        tool->setTag(firstTag - 1);
        listedSets.append(firstTag);
    }

    // Numbers follow the final order, so this waits until the loop has placed every window.
    numberEntries(band);
    if (ordinaryListed) {
        // The entry at insertAt is now the ordinary window loaded last, and the separator goes
        // above it.
        if (velumo::MenuTool *first = band->toolAt(insertAt))
            first->setBeginGroup(true);
    }
    bar->RecalcLayout();
}

void ShowEditPopup()
{
    velumo::MenuBarModel *bar = velumo::shell().menuBar();
    if (!bar)
        return;
    if (velumo::MenuBand *edit = bar->band(QStringLiteral("EditMenu")))
        edit->insertTool(-1, QStringLiteral("MenuFileProperties"));
    bar->PopupMenu(QStringLiteral("EditMenu"), -1, -1);
}

void InitMDIObjects()
{
    // Without a factory an existing coordinator stays, yet the count below still rises.
    if (paramsMasterFactory)
        paramsMaster = paramsMasterFactory();
    errorColour = 0x000000FF;
    ++mdiObjectsMade;
}

quint64 MDIObjectsMade()
{
    return mdiObjectsMade;
}

// If a second main window has raised the count to 2, a release with 1 does nothing and a release
// with 2 destroys the coordinator.
void ReleaseMDIObjects(quint64 made)
{
    if (made != 0 && made == mdiObjectsMade)
        paramsMaster.reset();
}

QString GetLocaleString(qint32 infoType)
{
    constexpr qint32 kShortDate = 31;
    // The pattern comes from the default QLocale and is in Qt's notation, such as "dd/MM/yyyy".
    if (infoType == kShortDate)
        return QLocale().dateFormat(QLocale::ShortFormat);
    return {};
}

} // namespace GeneralCode
