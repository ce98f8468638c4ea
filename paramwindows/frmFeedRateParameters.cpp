/*
 * Builds and runs the tabbed window that shows and edits one axis's feed rates, times and MPG
 * ratios. The constructor makes the widgets for both unit models at once and hangs string numbers
 * on them as properties; LoadRes() turns those into texts, and SetModelLayout() hides what the
 * model does not use. refreshDisplay() copies values from pdData into the fields and radio
 * buttons, and a click on a curve goes back to pdData through curveClicked(). The order of
 * sParamKeys ties display and navigation together, so InitParamKeys() has to run before
 * refreshDisplay() or DisplayControl().
 */
#include "paramwindows/frmFeedRateParameters.h"

#include "core/ui/TwipsLayout.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamField.h"
#include "platform/StringTable.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

namespace {

// The kind decides number type, length and conversion in addField(): Time fields are integers, the
// other two are decimals.
enum FieldKind { Speed, Time, Mpg };

// A caption label of a frame row, by its string; the field sits right of it.
struct FrameRow
{
    const char *labelName;
    int captionString;
    const char *mnemonic;
    int kind;
    // Twips from the top of the frame for the field; its label is put 40 twips lower.
    int top;
};

constexpr int kPageStrings[3] = {259, 260, 1667};
// Takes the place of the title of page 1 on LQ units, whose ratios are on page 2.
constexpr int kLqPage1String = 1668;
constexpr int kPerSecondString = 264;

} // namespace

frmFeedRateParameters::frmFeedRateParameters()
    : ParamEditorWindow(1, QStringLiteral("frmFeedRateParameters"))
{
    using velumo::TwipsLayout::place;
    velumo::TwipsLayout::setFixedClientSize(this, 6735, 4725);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("vaTabPro1"));
    place(m_tabs, 120, 240, 6465, 3975);
    QWidget *pages[3];
    // Tab titles stay empty until LoadRes(), which addresses the pages by the order in which they
    // are added here.
    for (QWidget *&page : pages) {
        page = new QWidget;
        page->setMouseTracking(true);
        m_tabs->addTab(page, QString());
    }
    // Moves the focus to the window itself after a page change, so that no field on the page just
    // left keeps it.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { setFocus(); });

    // Page 0: the maximum feed rates and the origin search speeds, each with its unit and "/ s".
    const auto frameWithRows = [this](QWidget *page, const char *name, const char *captionName,
                                      QRect place, std::initializer_list<FrameRow> rows,
                                      int firstUnit) {
        QGroupBox *frame = addFrame(page, QLatin1String(name), place.x(), place.y(), place.width(),
                                    place.height());
        // The string number is kept as text; LoadRes() converts it back with toInt() for each
        // frame in m_frames.
        frame->setProperty("caption", QLatin1String(captionName));
        m_frames.push_back(frame);
        int unit = firstUnit;
        for (const FrameRow &row : rows) {
            QLabel *label
                    = addLabel(frame, QLatin1String(row.labelName), 120, row.top + 40, 1400, 240);
            label->setProperty("string", row.captionString);
            m_labels.push_back(label);
            addField(frame, QLatin1String(row.mnemonic), row.kind, 1560, row.top);
            // A negative firstUnit means rows without unit labels, as for the times. Otherwise it
            // is the first free slot of m_units and m_perSecond.
            if (unit >= 0) {
                m_units[unit] = addLabel(frame, QStringLiteral("lblUnits%1").arg(unit), 2760,
                                         row.top + 40, 800, 240);
                m_perSecond[unit] = addLabel(frame, QStringLiteral("lblPerSecond%1").arg(unit),
                                             3600, row.top + 40, 600, 240);
                ++unit;
            }
        }
        return frame;
    };
    frameWithRows(pages[0], "FrameMaxfeed", "261", QRect(915, 90, 4410, 1575),
                  {{"lblMaxFeed0", 262, "MFR", Speed, 300},
                   {"lblMaxFeed1", 265, "MIFR", Speed, 700},
                   {"lblMaxFeed2", 266, "MJFR", Speed, 1100}},
                  0);
    // Starts at unit 3 because the frame above took 0 to 2. Together they fill all five slots,
    // which LoadRes() and refreshDisplay() use without a null check.
    frameWithRows(pages[0], "FrameOriginSearch", "267", QRect(915, 1890, 4410, 1200),
                  {{"lblOriginSearch0", 262, "HSOSS", Speed, 300},
                   {"lblOriginSearch1", 268, "LSOSS", Speed, 700}},
                  3);

    // Page 1: the curve, the times and (other than LQ units) the single MPG ratios.
    m_frameAdc = addFrame(pages[1], QStringLiteral("FrameADC"), 555, 90, 5295, 630);
    m_frameAdc->setProperty("caption", QStringLiteral("269"));
    m_frames.push_back(m_frameAdc);
    auto *curves = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_curve[i] = new QRadioButton(m_frameAdc);
        m_curve[i]->setObjectName(QStringLiteral("rbMotionCurve%1").arg(i));
        place(m_curve[i], i == 0 ? 360 : 2760, 240, 2200, 300);
        curves->addButton(m_curve[i], i);
        // The button's index is the value stored for ADC. clicked comes from the user's action and
        // not from setChecked(), so a refresh does not write back.
        connect(m_curve[i], &QRadioButton::clicked, this, [this, i] { curveClicked(i); });
    }
    m_frameAt = frameWithRows(
            pages[1], "FrameAT", "272", QRect(555, 840, 2520, 1110),
            {{"lblATAccel", 273, "AT", Time, 300}, {"lblATDecel", 274, "DT", Time, 660}}, -1);
    m_frameIt = frameWithRows(
            pages[1], "FrameIT", "275", QRect(3315, 840, 2520, 1110),
            {{"lblIATAccel", 273, "IAT", Time, 300}, {"lblIATDecel", 274, "IDT", Time, 660}}, -1);
    m_frameMpg1 = addFrame(pages[1], QStringLiteral("FrameMPG1"), 555, 2130, 5295, 1050);
    m_frameMpg1->setProperty("caption", QStringLiteral("276"));
    m_frames.push_back(m_frameMpg1);
    // Runs down the columns: ratios 1 and 2 stand at the left, 3 and 4 at the right. For i = 2 the
    // label is at left 2700, top 340, with string 279.
    for (int i = 0; i < 4; ++i) {
        const int left = i < 2 ? 120 : 2700;
        const int top = i % 2 == 0 ? 300 : 660;
        QLabel *label = addLabel(m_frameMpg1, QStringLiteral("lblMPGRatio%1").arg(i), left,
                                 top + 40, 1100, 240);
        label->setProperty("string", 277 + i);
        m_labels.push_back(label);
        ParamField *f
                = addField(m_frameMpg1, QStringLiteral("MPG%1").arg(i + 1), Mpg, left + 1150, top);
        f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Page 2 (LQ units): four ratio frames, numerator above a line, denominator below.
    QGroupBox *mpg2 = addFrame(pages[2], QStringLiteral("FrameMPG2"), 555, 90, 5295, 3015);
    mpg2->setProperty("caption", QStringLiteral("276"));
    m_frames.push_back(mpg2);
    // Runs along the rows here, unlike page 1: ratios 1 and 2 are on top, 3 and 4 below.
    for (int i = 0; i < 4; ++i) {
        QGroupBox *ratio = addFrame(mpg2, QStringLiteral("FrameMPGRatio%1").arg(i),
                                    i % 2 == 0 ? 240 : 2760, i < 2 ? 300 : 1620, 2295, 1215);
        ratio->setProperty("caption", QString::number(277 + i));
        m_frames.push_back(ratio);
        // The N and D endings must match the names built in InitParamKeys(), since
        // refreshDisplay() finds these fields by name.
        ParamField *numerator = addField(ratio, QStringLiteral("MPG%1N").arg(i + 1), Mpg, 600, 300);
        auto *line = new QFrame(ratio);
        line->setObjectName(QStringLiteral("Line1%1").arg(i));
        line->setFrameShape(QFrame::HLine);
        place(line, 240, 660, 1800, 30);
        ParamField *denominator
                = addField(ratio, QStringLiteral("MPG%1D").arg(i + 1), Mpg, 600, 780);
        for (ParamField *f : {numerator, denominator})
            f->setAlignment(Qt::AlignCenter);
    }
    makeStatusLine(300, 4440, 6450, 300);
    makeAxisPicture(0, 4440);
}

// Creates a field, applies the conversions for its kind and enters it in m_fields, where field()
// can find it.
ParamField *frmFeedRateParameters::addField(QWidget *parent, const QString &mnemonic, int kind,
                                            int left, int top)
{
    const bool speed = kind == Speed;
    auto *f = new ParamField(this, parent, mnemonic, ParamAccess::Group::FeedRate,
                             kind == Time ? ParamField::Kind::Integer : ParamField::Kind::Decimal,
                             speed ? 11 : 7);
    f->setSelectLength(speed ? 11 : 9);
    velumo::TwipsLayout::place(f, left, top, 1100, 288);
    // The model is asked each time a conversion runs, not when the field is made. On an LQ unit a
    // typed 101 is checked as 50.5 and stored as 50, which refreshDisplay() shows as 100; a limit
    // of 50 is shown as 100.
    if (kind == Time) {
        // LQ units keep half the milliseconds shown: the typed number is halved for the check
        // and, rounded down, for the store; the limits are shown doubled.
        f->setCheckValue([this](double v) { return isLQ() ? v / 2 : v; });
        f->setStoreValue([this](double v) { return isLQ() ? std::floor(v / 2) : v; });
        f->setShownLimits([this](double v) { return isLQ() ? v * 2 : v; });
    }
    m_fields.push_back(f);
    return f;
}

// Finds a field by its exact mnemonic, or gives null. ADC has radio buttons and no field, so it
// gives null too.
ParamField *frmFeedRateParameters::field(const QString &mnemonic) const
{
    for (ParamField *f : m_fields) {
        if (f->mnemonic() == mnemonic)
            return f;
    }
    return nullptr;
}

// The positions matter: 0 to 4 belong to page 0, 5 to 13 to page 1 and 14 to 21 to page 2. A key
// added or moved here needs the slices in refreshDisplay() and the bounds in DisplayControl()
// changed as well.
void frmFeedRateParameters::InitParamKeys()
{
    sParamKeys
            = QStringList{QStringLiteral("MFR"),   QStringLiteral("MIFR"), QStringLiteral("HSOSS"),
                          QStringLiteral("LSOSS"), QStringLiteral("MJFR"), QStringLiteral("ADC"),
                          QStringLiteral("AT"),    QStringLiteral("DT"),   QStringLiteral("IAT"),
                          QStringLiteral("IDT")};
    // The empty suffix gives MPG1 to MPG4 at 10 to 13, then come the numerators at 14 to 17 and
    // the denominators at 18 to 21.
    for (const char *suffix : {"", "N", "D"}) {
        for (int i = 1; i <= 4; ++i)
            sParamKeys.append(QStringLiteral("MPG%1%2").arg(i).arg(QLatin1String(suffix)));
    }
}

// LQ units keep all three pages and lose only the single-ratio frame; other units lose page 2.
// Hiding a tab leaves the page indexes as they are.
void frmFeedRateParameters::SetModelLayout()
{
    if (isLQ()) {
        m_frameMpg1->hide();
        m_tabs->setTabText(1, velumo::LoadResString(kLqPage1String));
        return;
    }
    m_tabs->setTabVisible(2, false);
    // The curve frame moves down and the time frames below the MPG frame, so that none of
    // the page's frames cover another.
    using velumo::Twips::toPixels;
    // In twips the curve frame ends at 90 + 630 = 720, the time frames run from 780 to 1890 and
    // the MPG frame from 1950 to 3000.
    m_frameAdc->move(m_frameAdc->x(), toPixels(90));
    m_frameAt->move(m_frameAt->x(), toPixels(780));
    m_frameIt->move(m_frameIt->x(), toPixels(780));
    m_frameMpg1->move(m_frameMpg1->x(), toPixels(1950));
}

void frmFeedRateParameters::LoadRes()
{
    using velumo::LoadResString;
    for (int page = 0; page < 3; ++page)
        m_tabs->setTabText(page, LoadResString(kPageStrings[page]));
    // Must follow the loop, which has just given page 1 its ordinary title.
    if (isLQ())
        m_tabs->setTabText(1, LoadResString(kLqPage1String));
    for (QGroupBox *frame : m_frames)
        frame->setTitle(LoadResString(frame->property("caption").toString().toInt()));
    for (QLabel *label : m_labels)
        label->setText(LoadResString(label->property("string").toInt()));
    for (QLabel *perSecond : m_perSecond)
        perSecond->setText(LoadResString(kPerSecondString));
    m_curve[0]->setText(LoadResString(270));
    m_curve[1]->setText(LoadResString(271));
    // The unit depends on the axis and comes from the parameters, not from the string table, so it
    // is left alone while there are none.
    if (pdData) {
        for (QLabel *unit : m_units)
            unit->setText(pdData->DU(pdData->WindowAxis(1)));
    }
}

// Accepts the null that field() gives for an unknown mnemonic.
void frmFeedRateParameters::showField(ParamField *f, const QString &text, bool valid)
{
    if (f)
        f->display(text, valid);
}

void frmFeedRateParameters::refreshDisplay()
{
    if (!pdData)
        return;
    // While this is set curveClicked() returns at once, so showing a value cannot store it again.
    fRefreshing = true;
    const int axis = pdData->WindowAxis(1);
    const QString format = pdData->MSUFormat(axis);
    const QString unit = pdData->DU(axis);
    for (QLabel *label : m_units)
        label->setText(unit);
    const bool lq = isLQ();
    // Clears the flag before each read, so a valid result from one parameter cannot pass for that
    // of the next.
    const auto read = [this](const QString &name, bool &fvalid) {
        fvalid = false;
        return pdData->FeedRateParam(fvalid, name);
    };
    bool fvalid = false;
    // Only the ratio fields of the current model are filled: the eight keys from 14 on LQ units,
    // otherwise the four from 10.
    const QStringList mpg = lq ? sParamKeys.mid(14, 8) : sParamKeys.mid(10, 4);
    for (const QString &name : mpg) {
        const double v = read(name, fvalid);
        showField(field(name), plainText(v), fvalid);
    }
    const double curve = read(QStringLiteral("ADC"), fvalid);
    // The test also keeps the index inside m_curve. With an invalid or other value the earlier
    // choice stays marked.
    if (fvalid && (curve == 0 || curve == 1))
        m_curve[int(curve)]->setChecked(true);
    for (const char *name : {"MFR", "MIFR", "MJFR", "HSOSS", "LSOSS"}) {
        const double v = read(QLatin1String(name), fvalid);
        showField(field(QLatin1String(name)), formatted(v, format), fvalid);
    }
    for (const char *name : {"AT", "DT", "IAT", "IDT"}) {
        const double v = read(QLatin1String(name), fvalid);
        // Undoes the halving made when an LQ unit stores a time: a stored 50 is shown as 100.
        showField(field(QLatin1String(name)), plainText(lq ? v * 2 : v), fvalid);
    }
    fRefreshing = false;
}

// Stores the clicked curve, 0 or 1, as ADC and then has the display refreshed through
// refreshSet().
void frmFeedRateParameters::curveClicked(int index)
{
    if (fRefreshing || !pdData)
        return;
    bool fvalid = false;
    pdData->setFeedRateParam(fvalid, QStringLiteral("ADC"), index);
    refreshSet();
}

// Opens the page that holds the parameter; an unknown name leaves the page as it is. AT is key 6
// and opens page 1, MPG1N is key 14 and opens page 2.
void frmFeedRateParameters::DisplayControl(const QString &mnemonic)
{
    const int index = int(sParamKeys.indexOf(mnemonic));
    if (index < 0)
        return;
    m_tabs->setCurrentIndex(index <= 4 ? 0 : index <= 13 ? 1 : 2);
}
