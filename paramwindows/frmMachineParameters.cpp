/*
 * Builds and runs the six-page window for the machine parameters of one axis. The build functions
 * create the widgets and record them in shared lists: captions with their string numbers, option
 * groups, number fields and unit labels. LoadRes() walks the captions, refreshDisplay() walks the
 * parameters and finds the widget for each by mnemonic, and clicks on options and lists go to
 * pdData through optionClicked() and comboClicked(). Widgets for both unit models exist from the
 * start, and SetModelLayout() shows, hides and moves them. In options and lists the index of an
 * entry is itself the parameter value, so their order must not change.
 */
#include "paramwindows/frmMachineParameters.h"

#include "core/GeneralCode.h"
#include "core/ProgramValues.h"
#include "core/modLocales.h"
#include "core/ui/TwipsLayout.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamField.h"
#include "platform/NumberRules.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

namespace {

// Places are given in the tab strip's coordinates; a page starts below the strip's tabs.
constexpr int kTabsTwips = 360;
// Indexed by page, in the order in which the constructor adds the tabs.
constexpr int kPageStrings[6] = {1671, 1669, 208, 209, 210, 211};

// Converts a place measured in the tab strip to one on the page: a top of 1080 becomes 720, while
// left, width and height stay.
QRect onPage(int left, int top, int width, int height)
{
    return {left, top - kTabsTwips, width, height};
}

// The pages of the parameters, for DisplayControl.
struct PageOfNames
{
    // Index of the tab, as passed to setCurrentIndex().
    int page;
    std::initializer_list<const char *> names;
};
// A parameter that moves to another page must move here too, or DisplayControl() opens the wrong
// tab.
const PageOfNames kPages[] = {
        {0, {"MSU", "DU", "RD", "ESM"}},
        {1, {"MMF", "PRN", "PRD"}},
        {2, {"EAI", "ER", "EMF", "EP"}},
        {3, {"CW", "NSL", "PSL", "AM"}},
        {4, {"OSM", "OSD", "ODM", "OPL", "ZPD", "CWD"}},
        {5, {"WC", "WCT", "WCP", "APSV"}},
};

} // namespace

// Creates all pages before filling them. Captions are only recorded here, and LoadRes() and
// SetModelLayout() do the rest.
frmMachineParameters::frmMachineParameters()
    : ParamEditorWindow(2, QStringLiteral("frmMachineParameters"))
{
    velumo::TwipsLayout::setFixedClientSize(this, 8025, 5940);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabParameters"));
    velumo::TwipsLayout::place(m_tabs, 0, 120, 7980, 5415);
    QWidget *pages[6];
    for (QWidget *&page : pages) {
        page = new QWidget;
        page->setMouseTracking(true);
        m_tabs->addTab(page, QString());
    }
    buildMotorPages(pages[0], pages[1]);
    buildEncoderPage(pages[2]);
    buildLimitsPage(pages[3]);
    buildOriginPage(pages[4]);
    buildWiringPage(pages[5]);
    // Set before the signal is connected, so choosing the first page to show does not move the
    // focus.
    m_tabs->setCurrentIndex(2);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { setFocus(); });
    makeAxisPicture(0, 5640);
    makeStatusLine(300, 5640, 7728, 300);
}

// Adds a group box and records its string number for LoadRes(). Places are in twips, already
// shifted by onPage() where the parent is a page.
QGroupBox *frmMachineParameters::frame(QWidget *page, const char *name, int string, QRect place)
{
    QGroupBox *box = addFrame(page, QLatin1String(name), place.x(), place.y(), place.width(),
                              place.height());
    m_captions.push_back({box, string});
    return box;
}

// Adds a label at least 240 twips high, so a place given with 195 still gets 240. A string number
// of 0 means that no caption is recorded.
QLabel *frmMachineParameters::label(QWidget *parent, const char *name, int string, QRect place)
{
    QLabel *l = addLabel(parent, QLatin1String(name), place.x(), place.y(), place.width(),
                         std::max(place.height(), 240));
    if (string)
        m_captions.push_back({l, string});
    return l;
}

// Makes one radio button per place and ties the group to a parameter; a button's position in the
// list is the value it stores. The buttons exclude each other because they share the box as
// parent, so a box should hold just one group. The result refers to the entry in m_groups and
// should be used before another group is added.
frmMachineParameters::OptionGroup &
frmMachineParameters::optionGroup(QGroupBox *box, const char *mnemonic, const char *name,
                                  std::initializer_list<QRect> places,
                                  std::initializer_list<int> strings)
{
    OptionGroup group{QLatin1String(mnemonic), box, {}};
    auto string = strings.begin();
    int index = 0;
    for (const QRect &place : places) {
        auto *button = new QRadioButton(box);
        button->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(index));
        velumo::TwipsLayout::place(button, place.x(), place.y(), place.width(),
                                   std::max(place.height(), 255));
        // There may be fewer strings than places, even none. A 0 leaves its button without a
        // recorded caption but still uses up its turn, so later strings stay with their buttons.
        if (string != strings.end()) {
            if (*string > 0)
                m_captions.push_back({button, *string});
            ++string;
        }
        // The handler takes copies of the mnemonic and index, because the local group and the loop
        // counter are gone by the time of a click.
        const QString key = group.mnemonic;
        connect(button, &QRadioButton::clicked, this,
                [this, key, index] { optionClicked(key, index); });
        group.buttons.push_back(button);
        ++index;
    }
    m_groups.push_back(group);
    return m_groups.back();
}

// With locale set the field takes decimals, otherwise whole numbers. Entering it in m_fields is
// what lets refreshDisplay() fill it.
ParamField *frmMachineParameters::addField(QWidget *parent, const char *mnemonic, bool locale,
                                           int maxLength, QRect place)
{
    auto *f = new ParamField(this, parent, QLatin1String(mnemonic), ParamAccess::Group::Machine,
                             locale ? ParamField::Kind::Decimal : ParamField::Kind::Integer,
                             maxLength);
    f->setSelectLength(locale ? 11 : 9);
    velumo::TwipsLayout::place(f, place.x(), place.y(), place.width(), place.height());
    m_fields.push_back(f);
    return f;
}

// A plain line edit outside m_fields, so refreshDisplay() has to write to it by name; the user
// cannot change it.
QLineEdit *frmMachineParameters::readOnlyField(QWidget *parent, const char *name, QRect place)
{
    auto *f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    f->setReadOnly(true);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setMouseTracking(true);
    velumo::TwipsLayout::place(f, place.x(), place.y(), place.width(), place.height());
    return f;
}

QComboBox *frmMachineParameters::combo(QWidget *page, const char *name, QRect place)
{
    auto *box = new QComboBox(page);
    box->setObjectName(QLatin1String(name));
    // Lets the box paint its own background, which showList() colours when the value is invalid.
    box->setAutoFillBackground(true);
    velumo::TwipsLayout::place(box, place.x(), place.y(), place.width(), place.height());
    // activated is sent for a choice by the user and not for setCurrentIndex(), so showing a value
    // does not store it.
    connect(box, &QComboBox::activated, this, [this, box](int index) { comboClicked(box, index); });
    return box;
}

// Fills page 0 with units, rotation direction and emergency stop, and page 1 with motor speed and
// the pulse ratio.
void frmMachineParameters::buildMotorPages(QWidget *motor, QWidget *limits)
{
    label(motor, "LblMinSettUnit", 214, onPage(1680, 1080, 2460, 195));
    m_cboMsu = combo(motor, "cboMinimumSettingUnit", onPage(4200, 1035, 2175, 315));
    label(motor, "LblDisplayUnit", 215, onPage(1680, 1740, 2295, 195));
    m_cboDu = combo(motor, "cboDisplayUnit", onPage(4185, 1755, 2175, 315));
    optionGroup(frame(motor, "FramRotateDir", 216, onPage(1680, 2520, 4650, 735)), "RD",
                "rbRotateDirection", {QRect(492, 240, 1920, 435), QRect(2520, 240, 2055, 435)},
                {217, 218});
    optionGroup(frame(motor, "FrameStop", 796, onPage(1680, 3480, 4650, 735)), "ESM",
                "rbEmergencyStop", {QRect(492, 240, 1920, 435), QRect(2520, 240, 2055, 435)},
                {220, 221});

    label(limits, "LblMaxMtrSpeed", 222, onPage(1560, 1395, 1815, 195))->setWordWrap(true);
    addField(limits, "MMF", false, 6, onPage(3600, 1380, 1215, 285))
            ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label(limits, "lblRPM", 223, onPage(5040, 1395, 975, 255));
    // The ratio is laid out as a fraction: PRN above the line, PRD below it, and the unit to the
    // right.
    QGroupBox *pulse = frame(limits, "FramePulse", 224, onPage(1455, 2160, 4560, 1335));
    label(pulse, "LblNumerator", 225, QRect(435, 360, 1200, 195));
    addField(pulse, "PRN", false, 7, QRect(1740, 360, 1212, 285))
            ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *line = new QFrame(pulse);
    line->setObjectName(QStringLiteral("Line2"));
    line->setFrameShape(QFrame::HLine);
    velumo::TwipsLayout::place(line, 120, 705, 2640, 30);
    label(pulse, "LblDenominator", 228, QRect(435, 840, 1250, 195));
    addField(pulse, "PRD", false, 7, QRect(1740, 840, 1212, 285))
            ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // String 226 is only the first text; refreshDisplay() replaces it with the axis's display
    // unit, as for each label in m_unitLabels.
    m_unitLabels.push_back(label(pulse, "lblPR", 226, QRect(3060, 600, 700, 195)));
    label(pulse, "lblPRUnits", 227, QRect(3700, 600, 800, 195));
}

void frmMachineParameters::buildEncoderPage(QWidget *page)
{
    // The buttons are listed by EAI value, not from left to right: value 0 stands at 3360, 1 at
    // 1800 and 2 at 120. Button 1 has string 0 because its caption depends on the model and is set
    // in LoadRes().
    optionGroup(
            frame(page, "FrameEncoderType", 229, onPage(1680, 960, 4800, 900)), "EAI",
            "rbAbsoluteType",
            {QRect(3360, 360, 1200, 252), QRect(1800, 240, 1500, 495), QRect(120, 240, 1620, 495)},
            {231, 0, 1760});
    label(page, "lblEncoderResolution", 232, onPage(1680, 2160, 1080, 195))->setWordWrap(true);
    addField(page, "ER", false, 5, onPage(2760, 2160, 2415, 285));
    label(page, "lblPPR", 233, onPage(5280, 2160, 600, 255));
    m_frameEncoderPolarity
            = frame(page, "FrameEncoderPolarity", 234, onPage(1680, 2760, 4800, 960));
    label(m_frameEncoderPolarity, "lblEncoderPolarity", 235, QRect(390, 300, 4000, 195));
    optionGroup(m_frameEncoderPolarity, "EP", "rbMotorDirection",
                {QRect(510, 600, 1800, 255), QRect(2640, 600, 1800, 255)}, {217, 218});
    m_frameEncPulseRatio = frame(page, "FrameEncPulseRatio", 1479, onPage(1680, 4080, 4800, 615));
    // No strings are given, since the ratios read the same in every language; they are written
    // directly below. EMF 0 is 4:1, 1 is 2:1 and 2 is 1:1.
    OptionGroup &ratio = optionGroup(
            m_frameEncPulseRatio, "EMF", "rbEncPulseRatio",
            {QRect(480, 240, 855, 255), QRect(1920, 240, 735, 255), QRect(3360, 240, 615, 255)},
            {});
    ratio.buttons[0]->setText(QStringLiteral("4:1"));
    ratio.buttons[1]->setText(QStringLiteral("2:1"));
    ratio.buttons[2]->setText(QStringLiteral("1:1"));
}

void frmMachineParameters::buildLimitsPage(QWidget *page)
{
    // This place is the one for LQ units. SetModelLayout() moves the frame down for the others,
    // where the axis mode below it is hidden.
    m_frameSoftLimits = frame(page, "FrameSoftLimits", 236, onPage(1680, 1200, 4155, 1155));
    label(m_frameSoftLimits, "lblNegativeLimit", 237, QRect(240, 330, 1650, 255));
    // The limits are the only decimal fields of this window, and refreshDisplay() formats them to
    // the axis's setting unit.
    addField(m_frameSoftLimits, "NSL", true, 11, QRect(1920, 300, 1212, 288));
    m_unitLabels.push_back(label(m_frameSoftLimits, "lblNL", 226, QRect(3264, 348, 850, 192)));
    label(m_frameSoftLimits, "lblPositiveLimit", 238, QRect(240, 735, 1650, 255));
    addField(m_frameSoftLimits, "PSL", true, 11, QRect(1920, 705, 1212, 288));
    m_unitLabels.push_back(label(m_frameSoftLimits, "lblPl", 226, QRect(3276, 756, 850, 192)));
    m_frameAxisMode = frame(page, "FrameAxisMode", 1476, onPage(1680, 2745, 4155, 735));
    optionGroup(m_frameAxisMode, "AM", "rbAxisMode",
                {QRect(720, 360, 1455, 255), QRect(2520, 360, 1455, 255)}, {1478, 1477});
}

void frmMachineParameters::buildOriginPage(QWidget *page)
{
    label(page, "lblSearchMethod", 239, onPage(600, 705, 2355, 195))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cboOsm = combo(page, "cboOriginSearchMethod", onPage(3120, 675, 3015, 315));
    // Shared by the five groups of this page, so their buttons stand in line.
    const std::initializer_list<QRect> twoButtons
            = {QRect(240, 240, 2400, 375), QRect(2760, 240, 2580, 375)};
    m_frameSearchDirection = frame(page, "FrameSearchDirection", 240, onPage(960, 1080, 5400, 705));
    optionGroup(m_frameSearchDirection, "OSD", "rbSearchDirection", twoButtons, {241, 242});
    m_frameDecelMethod = frame(page, "FrameDecelMethod", 243, onPage(960, 1920, 5400, 705));
    optionGroup(m_frameDecelMethod, "ODM", "rbDecelerationMethod", twoButtons, {244, 245});
    m_frameProxLogic = frame(page, "FrameProxLogic", 246, onPage(960, 2760, 5400, 705));
    optionGroup(m_frameProxLogic, "OPL", "rbProximityLogic", twoButtons, {247, 248});
    m_frameDecelMethod2 = frame(page, "FrameDecelMethod2", 1588, onPage(960, 3600, 5400, 705));
    optionGroup(m_frameDecelMethod2, "CWD", "rbDecelMethod2", twoButtons, {1484, 1485});
    // Made with addFrame() and not frame(), so no caption is recorded; LoadRes() and
    // SetModelLayout() build its title, which on LQ units joins two strings.
    m_frameZPhase
            = addFrame(page, QStringLiteral("FrameZPhase"), 960, 4440 - kTabsTwips, 5400, 705);
    optionGroup(m_frameZPhase, "ZPD", "rbZphase", twoButtons, {1589, 218});
}

void frmMachineParameters::buildWiringPage(QWidget *page)
{
    // Value 0 is the right-hand button and value 1 the left-hand one.
    optionGroup(frame(page, "FrameWiringCheck", 249, onPage(1920, 1080, 3825, 660)), "WC",
                "rbWiringCheck", {QRect(2160, 240, 1000, 255), QRect(780, 240, 1000, 255)},
                {10, 9});
    label(page, "lblCheckTime", 250, onPage(1920, 2115, 1800, 195))->setWordWrap(true);
    addField(page, "WCT", false, 3, onPage(3840, 2115, 1095, 285))
            ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label(page, "lblChkTimMultiplier", 251, onPage(5160, 2115, 900, 255));
    label(page, "lblCheckPulses", 252, onPage(1920, 2640, 1800, 195))->setWordWrap(true);
    addField(page, "WCP", false, 3, onPage(3840, 2640, 1095, 285))
            ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Not entered in m_unitLabels, so it keeps string 226 whatever the axis's display unit is.
    label(page, "lblChkPulseUnits", 226, onPage(5160, 2640, 900, 255));
    m_frameAbs = frame(page, "FrameABSEncoder", 253, onPage(1920, 3120, 3780, 1560));
    label(m_frameAbs, "lblInitSV", 254, QRect(135, 360, 1500, 495))->setWordWrap(true);
    m_initialSv = readOnlyField(m_frameAbs, "txtInitialSV", QRect(1680, 388, 1488, 288));
    label(m_frameAbs, "lblSoftReset", 255, QRect(144, 912, 1500, 492))->setWordWrap(true);
    m_softReset = readOnlyField(m_frameAbs, "txtSoftReset", QRect(1680, 908, 1488, 288));
    // Both show 0 until refreshDisplay() reads the values, which it does only on units other than
    // LQ.
    for (QLineEdit *f : {m_initialSv, m_softReset}) {
        f->setEnabled(false);
        f->setText(QStringLiteral("0"));
    }
    m_lblApsv = label(page, "lblAPSV", 1488, onPage(1920, 3600, 1600, 735));
    m_lblApsv->setWordWrap(true);
    m_apsv = readOnlyField(page, "txtAPSV", onPage(3600, 3600, 1695, 375));
    // This frame and the APSV field take up the same part of the page. SetModelLayout() leaves
    // just one of them visible.
    m_frameAbs->hide();
}

// Finds a number field by its exact mnemonic. Null means the parameter is shown by a list or
// options, and refreshDisplay() relies on that to tell them apart.
ParamField *frmMachineParameters::field(const QString &mnemonic) const
{
    for (ParamField *f : m_fields) {
        if (f->mnemonic() == mnemonic)
            return f;
    }
    return nullptr;
}

// Gives the button for one value of a parameter, or null when the mnemonic has no group or the
// index lies outside it.
QRadioButton *frmMachineParameters::option(const QString &mnemonic, int index) const
{
    for (const OptionGroup &group : m_groups) {
        if (group.mnemonic == mnemonic && index >= 0 && index < int(group.buttons.size()))
            return group.buttons[index];
    }
    return nullptr;
}

// The order here does not decide the pages, which DisplayControl() takes from kPages.
void frmMachineParameters::InitParamKeys()
{
    sParamKeys = QStringList{"MSU", "DU",  "RD",  "ESM",  "EAI", "ER",  "EMF", "EP",  "PRN",
                             "PRD", "MMF", "CW",  "NSL",  "PSL", "OSM", "OSD", "ODM", "OPL",
                             "WC",  "WCT", "WCP", "APSV", "AM",  "ZPD", "CWD"};
}

// Lets one caption list serve group boxes, labels and radio buttons, whose text is set by
// different calls. Other widgets are left as they are.
void frmMachineParameters::setCaption(QWidget *widget, const QString &text)
{
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        box->setTitle(text);
    else if (auto *l = qobject_cast<QLabel *>(widget))
        l->setText(text);
    else if (auto *button = qobject_cast<QRadioButton *>(widget))
        button->setText(text);
}

void frmMachineParameters::LoadRes()
{
    using velumo::LoadResString;
    // Each tab holds one line: the German first tab reads whole, not broken after "Motor-".
    for (int page = 0; page < 6; ++page)
        m_tabs->setTabText(page, LoadResString(kPageStrings[page]));
    // Runs before the captions that depend on the model, because it also writes the ordinary title
    // of the search direction frame, which LQ units replace below.
    for (const Caption &caption : m_captions)
        setCaption(caption.widget, LoadResString(caption.string));
    QRadioButton *g = option(QStringLiteral("EAI"), 2);
    QRadioButton *abs = option(QStringLiteral("EAI"), 1);
    // The third encoder type is offered on LQ units only, and the second has a different name
    // there.
    g->setVisible(isLQ());
    abs->setText(LoadResString(isLQ() ? 1761 : 230));
    m_frameSearchDirection->setTitle(LoadResString(isLQ() ? 1481 : 240));
    m_frameZPhase->setTitle(isLQ() ? LoadResString(1762) + LoadResString(1636)
                                   : LoadResString(1481));
    // Keeps tab titles whole instead of cutting them short with dots.
    m_tabs->setElideMode(Qt::ElideNone);
    // The list entries are texts as well and are built anew with the language.
    FillComboLists();
}

// Fits the window to the unit model. LQ units keep the places given by the build functions, so
// only the others have frames hidden and moved.
void frmMachineParameters::SetModelLayout()
{
    if (isLQ()) {
        m_lblApsv->show();
        m_apsv->show();
        m_frameSearchDirection->setTitle(velumo::LoadResString(1481));
        m_frameZPhase->setTitle(velumo::LoadResString(1762) + velumo::LoadResString(1636));
        FillComboLists();
        return;
    }
    // These show parameters that refreshDisplay() reads on LQ units only.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_frameEncPulseRatio, m_lblApsv, m_apsv,
                                          m_frameDecelMethod2, m_frameAxisMode, m_frameZPhase})
        w->hide();
    m_frameAbs->show();
    using velumo::Twips::toPixels;
    // Only the top changes, and the tab strip's height is taken off as in onPage(): 1800 becomes
    // 1440 twips before the conversion to pixels.
    m_frameSoftLimits->move(m_frameSoftLimits->x(), toPixels(1800 - kTabsTwips));
    m_frameEncoderPolarity->move(m_frameEncoderPolarity->x(), toPixels(2520 - kTabsTwips));
    m_frameDecelMethod->move(m_frameDecelMethod->x(), toPixels(2200 - kTabsTwips));
    m_frameProxLogic->move(m_frameProxLogic->x(), toPixels(3500 - kTabsTwips));
    FillComboLists();
}

// Refills the three lists from scratch, so it can be called repeatedly without doubling entries.
// Clearing drops the selection, and showList() sets it again at the next refresh.
void frmMachineParameters::FillComboLists()
{
    QString separator;
    modLocales::GetDecimalSeparator(separator);
    for (QComboBox *box : {m_cboMsu, m_cboDu, m_cboOsm})
        box->clear();
    // Entry i stands for a setting unit of 10 to the power of -i, so the index is the MSU value.
    // The text loses what comes before the separator: 0.1 becomes .1, or 0,1 becomes ,1. Entry 0
    // is 1, has no separator and stays whole.
    for (int i = 0; i <= 4; ++i) {
        QString entry = velumo::NumberRules::CStr(std::pow(10.0, -i));
        const qsizetype at = separator.isEmpty() ? -1 : entry.indexOf(separator);
        if (at >= 0)
            entry = entry.mid(at);
        m_cboMsu->addItem(entry);
    }
    // String 328 + n names display unit n, and below 332 + n names search method n.
    for (int id = 328; id <= 331; ++id)
        m_cboDu->addItem(velumo::LoadResString(id));
    for (int id = 332; id <= 334; ++id)
        m_cboOsm->addItem(velumo::LoadResString(id));
}

// Shows a parameter in its list, with the background telling whether the value is valid. The
// caller must have checked pdData.
void frmMachineParameters::showList(QComboBox *box, const char *mnemonic)
{
    bool fvalid = false;
    const int v = int(pdData->MachineParam(fvalid, QLatin1String(mnemonic)));
    QPalette colours = box->palette();
    const QColor background = fvalid ? QPalette().color(QPalette::Base)
                                     : velumo::Twips::colourFromBgr(GeneralCode::nErrorColour());
    // Three roles are coloured because which of them paints the box depends on the widget style.
    colours.setColor(QPalette::Base, background);
    colours.setColor(QPalette::Button, background);
    colours.setColor(QPalette::Window, background);
    box->setPalette(colours);
    // An invalid value clears the selection. A valid one outside the list leaves the earlier
    // selection standing.
    if (!fvalid)
        box->setCurrentIndex(-1);
    else if (v >= 0 && v < box->count() && box->currentIndex() != v)
        box->setCurrentIndex(v);
}

// Marks the button whose index equals the value. An invalid value, one out of range or one with a
// fraction marks nothing new: 1.5 gives index 1, which differs from 1.5.
void frmMachineParameters::showOptions(const OptionGroup &group)
{
    bool fvalid = false;
    const double v = pdData->MachineParam(fvalid, group.mnemonic);
    const int index = int(v);
    if (fvalid && index == v && index >= 0 && index < int(group.buttons.size()))
        group.buttons[index]->setChecked(true);
}

// Reads the parameters of the axis of window 2 and shows them. fRefreshing is set for the whole
// pass, so the click handlers store nothing meanwhile.
void frmMachineParameters::refreshDisplay()
{
    if (!pdData)
        return;
    fRefreshing = true;
    const int axis = pdData->WindowAxis(2);
    const QString format = pdData->MSUFormat(axis);
    for (QLabel *unit : m_unitLabels)
        unit->setText(pdData->DU(axis));
    showList(m_cboMsu, "MSU");
    showList(m_cboDu, "DU");
    bool fvalid = false;
    // Each model reads its own extra parameters here; the loop further down covers those that both
    // have.
    if (isLQ()) {
        for (const OptionGroup &group : m_groups) {
            if (QStringList{"EMF", "AM", "ZPD", "CWD"}.contains(group.mnemonic))
                showOptions(group);
        }
        m_apsv->setText(plainText(pdData->MachineParam(fvalid, QStringLiteral("APSV"))));
    } else {
        m_initialSv->setText(plainText(pdData->ABSEncValue()));
        m_softReset->setText(plainText(pdData->AbsSoftReset()));
    }
    for (const char *name : {"RD", "ESM", "MMF", "PRN", "PRD", "EAI", "ER", "EP", "NSL", "PSL",
                             "OSM", "OSD", "ODM", "OPL", "WC", "WCT", "WCP"}) {
        const QString mnemonic = QLatin1String(name);
        if (mnemonic == QLatin1String("OSM")) {
            showList(m_cboOsm, name);
            continue;
        }
        // A parameter with a number field ends here; one without falls through to the option
        // groups.
        if (ParamField *f = field(mnemonic)) {
            fvalid = false;
            const double v = pdData->MachineParam(fvalid, mnemonic);
            const bool limit = mnemonic == QLatin1String("NSL") || mnemonic == QLatin1String("PSL");
            // Only the two soft limits follow the setting unit's decimals, the others are shown as
            // plain numbers.
            f->display(limit ? formatted(v, format) : plainText(v), fvalid);
            continue;
        }
        for (const OptionGroup &group : m_groups) {
            if (group.mnemonic == mnemonic)
                showOptions(group);
        }
    }
    fRefreshing = false;
}

// Stores the index of the clicked button as the parameter's value, then refreshes through
// refreshSet().
void frmMachineParameters::optionClicked(const QString &mnemonic, int index)
{
    if (fRefreshing || !pdData)
        return;
    bool fvalid = false;
    pdData->setMachineParam(fvalid, mnemonic, index);
    refreshSet();
}

// Stores the chosen entry's index for whichever of the three lists sent it. A negative index,
// meaning no entry, is ignored.
void frmMachineParameters::comboClicked(QComboBox *box, int index)
{
    if (fRefreshing || !pdData || index < 0)
        return;
    bool fvalid = false;
    if (box == m_cboOsm) {
        pdData->setMachineParam(fvalid, QStringLiteral("OSM"), index);
    } else {
        pdData->setMachineParam(
                fvalid, box == m_cboMsu ? QStringLiteral("MSU") : QStringLiteral("DU"), index);
        // Called once the new MSU or DU is stored and before refreshSet(), since refreshDisplay()
        // takes its number format and unit names from pdData. The search method does not need it.
        pdData->SetUpMSU_DU();
    }
    refreshSet();
}

// Opens the page that holds the parameter. A name missing from kPages leaves the current page
// open.
void frmMachineParameters::DisplayControl(const QString &mnemonic)
{
    for (const PageOfNames &entry : kPages) {
        for (const char *name : entry.names) {
            if (mnemonic == QLatin1String(name)) {
                m_tabs->setCurrentIndex(entry.page);
                return;
            }
        }
    }
}
