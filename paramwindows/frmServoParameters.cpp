/*
 * Edits an axis's servo parameters as a column of rows, each with a caption, a number field and a
 * unit. One constant table drives the window: the constructor builds the rows from it, and
 * LoadRes() later goes through both lists by the same index to fill in the texts. Units that are
 * not LQ do without the last rows, which the layout step hides and the refresh leaves out. Values
 * are read from the set's data under the refreshing flag.
 */
#include "paramwindows/frmServoParameters.h"

#include "core/ui/TwipsLayout.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamField.h"
#include "platform/StringTable.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Tops are in twips within the frame. The label, the field and the unit have separate tops so that
// their text lines up.
struct RowLayout
{
    const char *mnemonic;
    const char *labelName;
    int captionString;
    int labelTop;
    int fieldTop;
    int maxLength;
    int unitString; // 0: the unit text below
    const char *unitText;
    int unitTop;
};

// The rows in their order on the window; the last two only on LQ units.
constexpr RowLayout kRows[] = {
        {"APWV", "lblAPWV", 288, 405, 360, 6, 226, "", 405},
        {"IP", "lblInPosition", 289, 825, 768, 6, 226, "", 825},
        {"PLG", "lblPLG", 290, 1260, 1206, 4, 291, "", 1260},
        {"PLFFG", "lblPLFFG", 292, 1635, 1629, 4, 0, "%", 1680},
        {"BCV", "lblBCV", 293, 2100, 2052, 6, 226, "", 2100},
        {"BOFT", "lblBOFT", 1493, 2520, 2475, 6, 0, "ms", 2520},
        {"BONT", "lblBONT", 1494, 2955, 2898, 6, 0, "ms", 2940},
};
// Counts from the end of kRows, so a row for all units must be inserted before the last two, and
// this number must follow if LQ rows are added.
constexpr int kLqRows = 2;
constexpr int kFrameString = 287;

} // namespace

frmServoParameters::frmServoParameters()
    : ParamEditorWindow(5, QStringLiteral("frmServoParameters"))
{
    setWindowTitle(QStringLiteral("Form5"));
    velumo::TwipsLayout::setFixedClientSize(this, 6270, 3990);
    m_frame = addFrame(this, QStringLiteral("FrameServo"), 195, 120, 5775, 3375);
    m_frame->setTitle(QStringLiteral("(Servo Settings:)"));
    for (const RowLayout &layout : kRows) {
        Row row;
        row.caption = addLabel(m_frame, QLatin1String(layout.labelName), 90, layout.labelTop, 2900,
                               240);
        row.field = new ParamField(this, m_frame, QLatin1String(layout.mnemonic),
                                   ParamAccess::Group::Servo, ParamField::Kind::Integer,
                                   layout.maxLength);
        velumo::TwipsLayout::place(row.field, 3075, layout.fieldTop, 1332, 288);
        row.unit = addLabel(m_frame, QStringLiteral("lblUnit") + QLatin1String(layout.mnemonic),
                            4515, layout.unitTop, 1200, 240);
        row.unit->setText(QLatin1String(layout.unitText));
        m_rows.push_back(row);
    }
    makeStatusLine(315, 3705, 5445, 300);
    makeAxisPicture(5, 3700);
}

void frmServoParameters::LoadRes()
{
    m_frame->setTitle(velumo::LoadResString(kFrameString));
    // m_rows was filled from kRows in order, so one index serves both. A unit string of 0 leaves
    // the text set by the constructor, such as "%" or "ms".
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].caption->setText(velumo::LoadResString(kRows[i].captionString));
        if (kRows[i].unitString)
            m_rows[i].unit->setText(velumo::LoadResString(kRows[i].unitString));
    }
}

void frmServoParameters::InitParamKeys()
{
    sParamKeys = {QStringLiteral("APWV"),  QStringLiteral("IP"),  QStringLiteral("PLG"),
                  QStringLiteral("PLFFG"), QStringLiteral("BCV"), QStringLiteral("BOFT"),
                  QStringLiteral("BONT"),  QStringLiteral("LEC")};
}

void frmServoParameters::SetModelLayout()
{
    if (isLQ())
        return;
    // With seven rows this starts at index 5, which hides BOFT and BONT.
    for (size_t i = m_rows.size() - kLqRows; i < m_rows.size(); ++i) {
        m_rows[i].caption->hide();
        m_rows[i].field->hide();
        m_rows[i].unit->hide();
    }
    // The two brake rows go: the frame, the status line, the picture and the window lose 900.
    const int shrink = velumo::Twips::toPixels(900);
    // In twips the frame goes from 3375 to 2475, the status line from 3705 to 2805 and the window
    // from 3990 to 3090. The steps are relative to the present sizes, so a second call would
    // shrink the window again.
    m_frame->resize(m_frame->width(), m_frame->height() - shrink);
    lblStatus()->move(lblStatus()->x(), lblStatus()->y() - shrink);
    picAxis()->move(picAxis()->x(), picAxis()->y() - shrink);
    setFixedSize(width(), height() - shrink);
}

void frmServoParameters::refreshDisplay()
{
    // Before the data is attached there is nothing to show, and the fields keep their content.
    if (!pdData)
        return;
    fRefreshing = true;
    // Hidden rows are not read, so parameters meant for LQ units are not asked for on other units.
    const size_t shown = isLQ() ? m_rows.size() : m_rows.size() - kLqRows;
    for (size_t i = 0; i < shown; ++i) {
        ParamField *f = m_rows[i].field;
        bool fvalid = false;
        // The validity comes back through fvalid and goes to the field together with the value, so
        // an invalid value is still displayed.
        const double v = pdData->ServoParam(fvalid, f->mnemonic());
        f->display(plainText(v), fvalid);
    }
    fRefreshing = false;
}

ParamField *frmServoParameters::field(const QString &mnemonic) const
{
    // Also finds the fields of hidden rows; an unknown mnemonic gives null.
    for (const Row &row : m_rows) {
        if (row.field->mnemonic() == mnemonic)
            return row.field;
    }
    return nullptr;
}
