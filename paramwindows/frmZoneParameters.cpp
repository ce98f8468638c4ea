/*
 * Fills the window from pdData in refreshDisplay and writes each click straight back through
 * setZoneParam, so the parameter set holds the state and the widgets merely show it. Every click
 * handler ends in refreshSet. The shared fRefreshing flag marks a refresh in progress: while it is
 * set, handlers and nested refreshes return at once, as they do when there is no pdData. Units
 * other than LQ have no availability choice, so SetModelLayout removes that frame and closes the
 * gap.
 */
#include "paramwindows/frmZoneParameters.h"

#include "core/GeneralCode.h"
#include "core/ui/TwipsLayout.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamField.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Equals the height given to the availability frame in the constructor; SetModelLayout takes this
// much off the window, so change both together.
constexpr int kAvailabilityTwips = 735;
// The value of ZT that belongs to the second availability button; the first stands for 0.
constexpr int kZoneIndependent = 128;

// Builds the parameter mnemonic from a zero-based zone index: side "N" and i = 0 give "Z1NDSV",
// side "P" and i = 7 give "Z8PDSV".
QString zoneName(const char *side, int i)
{
    return QStringLiteral("Z%1%2DSV").arg(i + 1).arg(QLatin1String(side));
}

} // namespace

frmZoneParameters::frmZoneParameters()
    : ParamEditorWindow(4, QStringLiteral("frmZoneParameters"))
{
    using velumo::TwipsLayout::place;
    velumo::TwipsLayout::setFixedClientSize(this, 7125, 5100);
    m_availFrame = addFrame(this, QStringLiteral("ZoneAvailFrame"), 360, 120, 6375, 735);
    auto *availability = new QButtonGroup(this);
    for (int k = 0; k < 2; ++k) {
        m_available[k] = new QRadioButton(m_availFrame);
        m_available[k]->setObjectName(QStringLiteral("rbZoneAvailable%1").arg(k));
        place(m_available[k], k == 0 ? 720 : 3480, 240, 2535, 375);
        availability->addButton(m_available[k], k);
        // Uses clicked, which Qt does not emit for setChecked, so filling the buttons in
        // refreshDisplay does not store a value.
        connect(m_available[k], &QRadioButton::clicked, this,
                [this, k] { availabilityClicked(k); });
    }
    m_zoneFrame = addFrame(this, QStringLiteral("ZoneFrame"), 360, 960, 6405, 3630);
    m_lblZone = addLabel(m_zoneFrame, QStringLiteral("lblZone"), 288, 288, 576, 252);
    m_lblZoneSet = addLabel(m_zoneFrame, QStringLiteral("lblZoneSet"), 840, 285, 745, 255);
    m_lblNegative = addLabel(m_zoneFrame, QStringLiteral("lblNegative"), 1920, 285, 1335, 255);
    m_lblPositive = addLabel(m_zoneFrame, QStringLiteral("lblPositive"), 4080, 285, 1215, 255);
    for (QLabel *head : {m_lblZoneSet, m_lblNegative, m_lblPositive})
        head->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 8; ++i) {
        // Rows are 372 twips apart: the first lies at 540 and the eighth at 540 + 7 x 372 = 3144,
        // which still fits the frame's height of 3630.
        const int top = 540 + 372 * i;
        m_zoneSet[i] = new QCheckBox(QString::number(i + 1), m_zoneFrame);
        m_zoneSet[i]->setObjectName(QStringLiteral("CheckZoneSet%1").arg(i));
        m_zoneSet[i]->setLayoutDirection(Qt::RightToLeft);
        place(m_zoneSet[i], 400, top, 900, 255);
        connect(m_zoneSet[i], &QCheckBox::clicked, this, &frmZoneParameters::zoneSetClicked);
        m_negative[i] = new ParamField(this, m_zoneFrame, zoneName("N", i),
                                       ParamAccess::Group::Zone, ParamField::Kind::Decimal, 11);
        place(m_negative[i], 2010, top, 1092, 288);
        m_positive[i] = new ParamField(this, m_zoneFrame, zoneName("P", i),
                                       ParamAccess::Group::Zone, ParamField::Kind::Decimal, 11);
        place(m_positive[i], 4155, top, 1092, 288);
        for (ParamField *f : {m_negative[i], m_positive[i]})
            f->setDashKeepsColour(true);
        // Unit labels 0 to 7 stand beside the negative values and 8 to 15 beside the positive
        // ones, so zone 3 (i = 2) owns labels 2 and 10.
        m_units[i] = addLabel(m_zoneFrame, QStringLiteral("lblZoneUnits%1").arg(i), 3210, top, 800,
                              255);
        m_units[i + 8] = addLabel(m_zoneFrame, QStringLiteral("lblZoneUnits%1").arg(i + 8), 5340,
                                  top, 1000, 255);
    }
    makeAxisPicture(0, 4800);
    makeStatusLine(300, 4800, 6840, 300);
}

void frmZoneParameters::LoadRes()
{
    using velumo::LoadResString;
    m_availFrame->setTitle(LoadResString(1490));
    m_available[0]->setText(LoadResString(1491));
    m_available[1]->setText(LoadResString(1492));
    m_zoneFrame->setTitle(LoadResString(281));
    m_lblZone->setText(LoadResString(282));
    m_lblZoneSet->setText(LoadResString(283));
    m_lblNegative->setText(LoadResString(284));
    m_lblPositive->setText(LoadResString(285));
    // A first text only: refreshDisplay replaces it with the unit of the selected axis.
    for (QLabel *unit : m_units)
        unit->setText(LoadResString(286));
}

// Moves widgets relative to where they stand, so on a unit that is not LQ a second call would
// shift and shrink the window again.
void frmZoneParameters::SetModelLayout()
{
    if (isLQ())
        return;
    m_availFrame->hide();
    m_availFrame->setEnabled(false);
    // Converted to pixels once, so the widgets and the window height change by exactly the same
    // amount.
    const int shift = velumo::Twips::toPixels(kAvailabilityTwips);
    for (QWidget *w : std::initializer_list<QWidget *>{picAxis(), m_zoneFrame, lblStatus()})
        w->move(w->x(), w->y() - shift);
    setFixedSize(width(), height() - shift);
}

void frmZoneParameters::refreshDisplay()
{
    if (!pdData || fRefreshing)
        return;
    fRefreshing = true;
    const int axis = pdData->WindowAxis(4);
    const QString format = pdData->MSUFormat(axis);
    const QString unit = pdData->DU(axis);
    for (QLabel *label : m_units)
        label->setText(unit);
    bool fvalid = false;
    if (isLQ()) {
        const double zt = pdData->ZoneParam(fvalid, QStringLiteral("ZT"));
        // Any ZT other than 0 selects the second button, not just 128.
        m_available[zt == 0 ? 0 : 1]->setChecked(true);
    }
    // Reset before each read, so the outcome of an earlier read cannot colour the next one.
    fvalid = false;
    // Bit i belongs to zone i + 1: a mask of 5 (binary 101) checks zones 1 and 3. The eight boxes
    // share one parameter, so they all take the error colour together.
    const int mask = int(pdData->ZoneParam(fvalid, QStringLiteral("ZS")));
    const QColor background = fvalid ? palette().color(QPalette::Window)
                                     : velumo::Twips::colourFromBgr(GeneralCode::nErrorColour());
    for (int i = 0; i < 8; ++i) {
        QPalette colours = m_zoneSet[i]->palette();
        colours.setColor(QPalette::Window, background);
        colours.setColor(QPalette::Base, background);
        // Qt child widgets do not paint their own background by default; without this the Window
        // colour set above would not show.
        m_zoneSet[i]->setAutoFillBackground(true);
        m_zoneSet[i]->setPalette(colours);
        m_zoneSet[i]->setChecked(mask & (1 << i));
    }
    for (const auto &column : {m_negative, m_positive}) {
        for (ParamField *f : column) {
            fvalid = false;
            const double v = pdData->ZoneParam(fvalid, f->mnemonic());
            f->display(formatted(v, format), fvalid, false);
        }
    }
    fRefreshing = false;
}

// Rebuilds the whole mask from all eight boxes instead of flipping one bit. With zones 1 and 4
// checked it stores 1 + 8 = 9; with none checked, 0.
void frmZoneParameters::zoneSetClicked()
{
    if (!pdData || fRefreshing)
        return;
    int mask = 0;
    for (int i = 0; i < 8; ++i) {
        if (m_zoneSet[i]->isChecked())
            mask |= 1 << i;
    }
    bool fvalid = false;
    pdData->setZoneParam(fvalid, QStringLiteral("ZS"), mask);
    refreshSet();
}

void frmZoneParameters::availabilityClicked(int k)
{
    if (!pdData || fRefreshing)
        return;
    bool fvalid = false;
    // Button 0 stores 0 and button 1 stores 128, the two cases refreshDisplay tells apart.
    pdData->setZoneParam(fvalid, QStringLiteral("ZT"), k * kZoneIndependent);
    refreshSet();
}
