/*
 * Shows the reference and workpiece origins of up to four axes, one row per axis, with units
 * beside each value. The constructor builds all four rows, LoadRes fills in the captions,
 * SetModelLayout cuts the window down for two-axis models, and refreshDisplay reads the values
 * from the set. The set hands out coordinate values for its selected axis, so a refresh steps that
 * selection through the rows and puts it back.
 */
#include "paramwindows/frmCoordinateParameters.h"

#include "core/ui/TwipsLayout.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamField.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

namespace {

// Tops in twips within the frame, indexed by axis row. Labels start a little lower than the taller
// fields beside them, so a row that moves needs both tables changed.
constexpr int kRowTops[4] = {500, 956, 1388, 1832};
constexpr int kLabelTops[4] = {572, 1004, 1436, 1880};
constexpr int kAxisStrings[4] = {135, 136, 137, 138};

} // namespace

frmCoordinateParameters::frmCoordinateParameters()
    : ParamEditorWindow(3, QStringLiteral("frmCoordinateParameters"))
{
    using velumo::TwipsLayout::place;
    setWindowTitle(QStringLiteral("Form3"));
    velumo::TwipsLayout::setFixedClientSize(this, 6870, 2880);
    m_frame = addFrame(this, QStringLiteral("FrameOrigin"), 720, 120, 5295, 2355);
    m_frame->setTitle(QStringLiteral("(Origin:)"));
    m_lblReference = addLabel(m_frame, QStringLiteral("lblReference"), 1008, 192, 1248, 252);
    m_lblReference->setAlignment(Qt::AlignCenter);
    m_lblWorkpiece = addLabel(m_frame, QStringLiteral("lblWorkpiece"), 3084, 192, 1488, 252);
    m_lblWorkpiece->setAlignment(Qt::AlignCenter);
    for (int r = 0; r < 4; ++r) {
        // The row number ends each object name, counted from 0, so the third axis has
        // txtReferenceOrigin2 and txtWorkpieceOrigin2.
        const QString row = QString::number(r);
        m_axisLabels[r] = addLabel(m_frame, QStringLiteral("lblOriginAxisLabel") + row, 252,
                                   kLabelTops[r], 780, 240);
        m_reference[r]
                = new ParamField(this, m_frame, QStringLiteral("ROOV"),
                                 ParamAccess::Group::Coordinate, ParamField::Kind::Decimal, 11);
        m_reference[r]->setObjectName(QStringLiteral("txtReferenceOrigin") + row);
        place(m_reference[r], 1050, kRowTops[r], 1100, 288);
        m_refUnits[r] = addLabel(m_frame, QStringLiteral("lblRefUnits") + row, 2250, kLabelTops[r],
                                 900, 240);
        m_workpiece[r]
                = new ParamField(this, m_frame, QStringLiteral("WOOV"),
                                 ParamAccess::Group::Coordinate, ParamField::Kind::Decimal, 11);
        m_workpiece[r]->setObjectName(QStringLiteral("txtWorkpieceOrigin") + row);
        place(m_workpiece[r], 3270, kRowTops[r], 1100, 288);
        m_workUnits[r] = addLabel(m_frame, QStringLiteral("lblWorkUnits") + row, 4410,
                                  kLabelTops[r], 860, 240);
        // Both fields of a row are tied to the same axis, and their own validity check is switched
        // off; refreshDisplay passes in the validity that comes with each value.
        for (ParamField *f : {m_reference[r], m_workpiece[r]}) {
            f->setAxisRow(r);
            f->setCheckValidity(false);
        }
    }
    makeStatusLine(0, 2640, 6855, 255);
}

void frmCoordinateParameters::LoadRes()
{
    using velumo::LoadResString;
    m_frame->setTitle(LoadResString(256));
    m_lblReference->setText(LoadResString(257));
    m_lblWorkpiece->setText(LoadResString(258));
    for (int r = 0; r < 4; ++r)
        m_axisLabels[r]->setText(LoadResString(kAxisStrings[r]));
}

// Sizes are reduced from their present values, so a second run on the same window would shrink it
// again. It needs nAxisCount to be set beforehand, and any count other than 2 keeps the full
// four-row layout.
void frmCoordinateParameters::SetModelLayout()
{
    if (nAxisCount != 2)
        return;
    for (int r = 2; r < 4; ++r) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{m_axisLabels[r], m_refUnits[r], m_workUnits[r],
                                              m_reference[r], m_workpiece[r]})
            w->hide();
    }
    // Converted to pixels once, so that the frame, the status line and the window all give up
    // exactly the same height and stay aligned.
    const int shrink = velumo::Twips::toPixels(800);
    m_frame->resize(m_frame->width(), m_frame->height() - shrink);
    lblStatus()->move(lblStatus()->x(), lblStatus()->y() - shrink);
    setFixedSize(width(), height() - shrink);
}

void frmCoordinateParameters::refreshDisplay()
{
    if (!pdData)
        return;
    fRefreshing = true;
    // The axis selected for window 3 is saved because the loop below overwrites it; without the
    // restore, each refresh would leave the set on axis 3.
    const qint16 kept = pdData->WindowAxis(3);
    for (int r = 0; r < 4; ++r) {
        m_refUnits[r]->setText(pdData->DU(r));
        m_workUnits[r]->setText(pdData->DU(r));
    }
    for (int r = 0; r < 4; ++r) {
        // CoordinateParam has no axis argument, so the row's axis must be selected before either
        // origin is read. The format and the units take the axis directly.
        pdData->setWindowAxis(3, qint16(r));
        const QString format = pdData->MSUFormat(r);
        bool fvalid = false;
        const double origin = pdData->CoordinateParam(fvalid, QStringLiteral("ROOV"));
        m_reference[r]->display(formatted(origin, format), fvalid, false);
        // Cleared again so that the reference origin's result cannot carry over to the workpiece
        // origin.
        fvalid = false;
        const double workpiece = pdData->CoordinateParam(fvalid, QStringLiteral("WOOV"));
        m_workpiece[r]->display(formatted(workpiece, format), fvalid, false);
    }
    pdData->setWindowAxis(3, kept);
    fRefreshing = false;
}

void frmCoordinateParameters::mouseMoveEvent(QMouseEvent *event)
{
    // The bare window keeps the limits shown; only the sizing pointer is put back.
    QWidget::mouseMoveEvent(event);
    // Override cursors form a stack and restoring removes the top one, so the shape is tested
    // first; a wait cursor, for example, stays in place.
    if (QApplication::overrideCursor()
        && QApplication::overrideCursor()->shape() == Qt::SplitHCursor)
        QApplication::restoreOverrideCursor();
}
