#include "ParamSetFixture.h"

#include "params/ReportPrinter.h"
#include "platform/Locale.h"
#include "platform/PdfPrintSurface.h"
#include "platform/RecordingPrintSurface.h"
#include "platform/StringTable.h"
#include "tests/support/Languages.h"
#include "tests/support/PrintLayoutFaults.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using velumo::RecordingPrintSurface;
using Call = RecordingPrintSurface::Call;

class ParamReport : public ParamSetFixture
{
protected:
    void SetUp() override
    {
        ParamSetFixture::SetUp();
        Trnx::values().currentUnitLanguage = QStringLiteral("GB");
        velumo::setLanguageOffset(0);
    }
    void TearDown() override
    {
        Trnx::values().currentUnitLanguage = QStringLiteral("GB");
        velumo::setLanguageOffset(0);
    }

    // The report of a set on a recording surface.
    static std::unique_ptr<RecordingPrintSurface> printed(clsParameters &set,
                                                          const QString &project = {})
    {
        auto surface = std::make_unique<RecordingPrintSurface>();
        EXPECT_TRUE(set.PrintMe(*surface, project).ok());
        return surface;
    }
    static std::vector<Call> textsOf(const RecordingPrintSurface &surface, int page)
    {
        std::vector<Call> texts;
        for (const Call &call : surface.calls()) {
            if (call.kind == Call::Text && call.page == page)
                texts.push_back(call);
        }
        return texts;
    }
    static const Call *find(const RecordingPrintSurface &surface, int page, const QString &text,
                            int nth = 0)
    {
        for (const Call &call : surface.calls()) {
            if (call.kind == Call::Text && call.page == page && call.text == text && nth-- == 0)
                return &call;
        }
        return nullptr;
    }
    // The texts printed on the line of a label, right of it, in order.
    static QStringList lineOf(const RecordingPrintSurface &surface, int page, const QString &label,
                              int nth = 0)
    {
        const Call *at = find(surface, page, label, nth);
        if (!at)
            return {QStringLiteral("<no label ") + label + u'>'};
        QStringList shown;
        for (const Call &call : textsOf(surface, page)) {
            if (call.y == at->y && call.x > at->x)
                shown << call.text;
        }
        return shown;
    }
};

TEST_F(ParamReport, FivePagesWithTheirHeaders)
{
    auto set = newSet(QStringLiteral("LQ5W-MV481"));
    set->setDescription(QStringLiteral("first line\r\nsecond"));
    auto surface = printed(*set, QStringLiteral("Cell A"));
    EXPECT_EQ(surface->pageCount(), 5);
    EXPECT_TRUE(surface->ended());
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        const QStringList texts = surface->texts(page);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts[0], QString(50, u' ') + " Page  " + QString::number(page) + " of 5");
        EXPECT_EQ(texts[1], "VELUMO:        Parameter definition file");
        EXPECT_TRUE(texts[2].startsWith("Printed at:    "));
        EXPECT_EQ(texts[3], "Project:       Cell A");
        EXPECT_EQ(texts[4], QString(15, u' ') + "first line");
        EXPECT_EQ(texts[5], "Description:" + QString(15, u' ') + "second");
        EXPECT_EQ(texts[6], "Default MC:    LQ5W-MV481");
    }
    EXPECT_TRUE(surface->texts(1).contains("Unit and Memory Parameters"));
    EXPECT_TRUE(surface->texts(2).contains("Machine Parameters"));
    EXPECT_TRUE(surface->texts(3).contains("Coordinate Parameters"));
    EXPECT_TRUE(surface->texts(3).contains("FeedRate Parameters"));
    EXPECT_TRUE(surface->texts(4).contains("Zone Parameters"));
    EXPECT_TRUE(surface->texts(5).contains("Servo Parameters"));

    set->setDescription(QString());
    const QStringList bare = printed(*set)->texts(1);
    EXPECT_EQ(bare[3], "Project:       <None>");
    EXPECT_EQ(bare[4], "Default MC:    LQ5W-MV481") << "no description, no line";
}

TEST_F(ParamReport, ALongDescriptionWrapsAtTheLineWidth)
{
    auto set = newSet(QStringLiteral("RN700-MV281"));
    set->setDescription(QString(200, u'd'));
    const QStringList texts = printed(*set)->texts(1);
    // 11520 twips of page, "w" 120 twips wide in the surface's first font: 96 characters,
    // less 8, and the description wraps 12 before that.
    EXPECT_EQ(texts[4], QString(15, u' ') + QString(76, u'd'));
    EXPECT_EQ(texts[5], QString(15, u' ') + QString(76, u'd'));
    EXPECT_EQ(texts[6], "Description:" + QString(15, u' ') + QString(48, u'd'));
}

TEST_F(ParamReport, TheUnitPageFollowsTheModel)
{
    struct Case
    {
        const char *model;
        int boxRows;
        bool fourAxes;
        bool lq5;
    };
    const Case cases[] = {{"T310K-MV281", 14, false, false},
                          {"RN700-MV281", 14, false, false},
                          {"RN700-MV481", 20, true, false},
                          {"LQ5W-MV281", 26, false, true},
                          {"LQ5W-MV481", 32, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        auto set = newSet(QLatin1String(c.model));
        auto surface = printed(*set);
        const Call *title = find(*surface, 1, "Unit and Memory Parameters");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->bold);
        // The box: its left side is the first line drawn below the title.
        const Call *box = nullptr;
        for (const Call &call : surface->calls()) {
            if (call.kind == Call::Line && call.page == 1 && call.y > title->y && call.x == 0
                && call.x2 == 0) {
                box = &call;
                break;
            }
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(std::abs(box->y2 - box->y), c.boxRows * 240);
        EXPECT_EQ(find(*surface, 1, "Task 3 Axis") != nullptr, c.fourAxes);
        EXPECT_EQ(find(*surface, 1, "Task 4 Position Data End Address") != nullptr, c.fourAxes);
        EXPECT_EQ(find(*surface, 1, "Digital output 1 ") != nullptr, c.lq5);
        EXPECT_EQ(find(*surface, 1, "Autoload Timeout") != nullptr, c.lq5);
    }
}

TEST_F(ParamReport, UnitValues)
{
    auto set = newSet(QStringLiteral("LQ5W-MV481"));
    clsUnitParameters &unit = *set->UnitGroup();
    put(unit, "NumTasks", 1);
    put(unit, "Task1", 5);
    put(unit, "OUT", 5);
    put(unit, "MPGEnc", 257);
    put(unit, "PAMode", 2);
    put(unit, "TBTU", 2561);
    auto surface = printed(*set);
    EXPECT_EQ(lineOf(*surface, 1, "Number Of Tasks"), QStringList{"1 Task"});
    EXPECT_EQ(lineOf(*surface, 1, "Number Of Axis"), QStringList{"4 Axis"});
    EXPECT_EQ(lineOf(*surface, 1, "Task 1 Axis"), QStringList{"XZ"});
    EXPECT_EQ(lineOf(*surface, 1, "Digital output 1 "), QStringList{"Brake Output"});
    EXPECT_EQ(lineOf(*surface, 1, "Digital output 2 "), QStringList{"General Output"});
    EXPECT_EQ(lineOf(*surface, 1, "MPG Selected?"), QStringList{"No"});
    EXPECT_EQ(lineOf(*surface, 1, "Synchronous Encoder Selected?"), QStringList{"Yes"});
    EXPECT_EQ(lineOf(*surface, 1, "Synchronous Encoder Ratio"), QStringList{"2:1"});
    EXPECT_EQ(lineOf(*surface, 1, "Pass Mode"), QStringList{"Acceleration Time"});
    EXPECT_EQ(lineOf(*surface, 1, "Acceleration Mode"), QStringList{"ON"});
    EXPECT_EQ(lineOf(*surface, 1, "Teaching Box Language"), QStringList{"Japanese"});
    EXPECT_EQ(lineOf(*surface, 1, "Autoload Timeout"), (QStringList{" 10 ", " /s"}));

    // A ratio code without a text leaves its line empty; the next row keeps its own line.
    put(unit, "MPGEnc", 768);
    surface = printed(*set);
    EXPECT_TRUE(lineOf(*surface, 1, "Synchronous Encoder Ratio").isEmpty());
    EXPECT_EQ(find(*surface, 1, "Pass Mode")->y - find(*surface, 1, "Synchronous Encoder Ratio")->y,
              192);

    const std::pair<const char *, const char *> masks[]
            = {{"1", "X"},  {"3", "XY"}, {"12", "ZU"}, {"15", "XYZU"}, {"0", "*"},
               {"16", "*"}, {"-1", "*"}, {"", "*"},    {"x", "*"}};
    for (const auto &[mask, letters] : masks)
        EXPECT_EQ(clsUnitParameters::AxisMaskText(QLatin1String(mask)), QLatin1String(letters))
                << mask;
}

TEST_F(ParamReport, MachineColumnsLineUpWithTheirLabels)
{
    for (const char *model : {"RN700-MV481", "LQ5W-MV481"}) {
        SCOPED_TRACE(model);
        auto set = newSet(QLatin1String(model));
        for (int a = 0; a < 4; ++a) {
            put(*set->MachineGroup(a), "ER", 2000);
            put(*set->MachineGroup(a), "MMF", 3000);
            put(*set->MachineGroup(a), "DU", 1);
            put(*set->MachineGroup(a), "PRN", 1);
            put(*set->MachineGroup(a), "NSL", -500);
        }
        auto surface = printed(*set);
        const QString inch = velumo::LoadResString(329);
        EXPECT_EQ(lineOf(*surface, 2, "Encoder Resolution"), QStringList(4, "2000 ppr"));
        EXPECT_EQ(lineOf(*surface, 2, "Maximum Motor Speed"), QStringList(4, "3000 rpm"));
        EXPECT_EQ(lineOf(*surface, 2, "Display Unit"), QStringList(4, inch));
        EXPECT_EQ(lineOf(*surface, 2, "Pulse Rate Numerator"), QStringList(4, " 1 "));
        EXPECT_EQ(lineOf(*surface, 2, "Negative Software Limit"), QStringList(4, "-500 "));
        const bool lq5 = isLq5Model(QLatin1String(model));
        const QString last = lq5 ? "Abs. Pos. Set. Value" : "ABS Enc Software Reset";
        const Call *lastLabel = find(*surface, 2, last);
        const Call *first = find(*surface, 2, "Minimum Setting Unit");
        ASSERT_TRUE(lastLabel && first);
        EXPECT_EQ((lastLabel->y - first->y) / 192, lq5 ? 59 : 49) << "51 or 61 lines";
        EXPECT_EQ(lineOf(*surface, 2, last).size(), 4u);
    }
}

TEST_F(ParamReport, AMachineValueWithoutATextMovesTheColumnUp)
{
    auto set = newSet(QStringLiteral("LQ5W-MV281"));
    put(*set->MachineGroup(1), "EMF", 3);
    put(*set->MachineGroup(1), "MMF", 3000);
    put(*set->MachineGroup(0), "MMF", 3000);
    auto surface = printed(*set);
    EXPECT_EQ(lineOf(*surface, 2, "Maximum Motor Speed"), QStringList{"3000 rpm"})
            << "only X stands on its label's line";
}

TEST_F(ParamReport, MachineCodeTexts)
{
    auto rn = newSet(QStringLiteral("RN700-MV481"));
    auto lq = newSet(QStringLiteral("LQ5W-MV481"));
    const clsMachineParameters &m = *rn->MachineGroup(0);
    const clsMachineParameters &l = *lq->MachineGroup(0);
    {
        const velumo::ScopedLocale comma(velumo::LocaleInfo::withSeparators(",", "."));
        EXPECT_EQ(m.GetMSUFileScreenMap(3), "0,001");
        EXPECT_EQ(m.GetMSUFileScreenMap(0), "1");
    }
    const velumo::ScopedLocale point(velumo::LocaleInfo::withSeparators(".", ","));
    struct Case
    {
        QString shown;
        QString expected;
    };
    const Case cases[] = {
            {m.GetMSUFileScreenMap(3), "0.001"},
            {m.GetMSUFileScreenMap(5), "ERROR"},
            {m.GetMSUFileScreenMap(-1), "ERROR"},
            {m.GetDUFileScreenMap(3), "Pulse"},
            {m.GetDUFileScreenMap(-1), "ERROR"},
            {m.GetETFileScreenMap(1), "ABS"},
            {l.GetETFileScreenMap(1), "ABS(KX40-K/W/U)"},
            {l.GetETFileScreenMap(2), "ABS(KX40-G)"},
            {m.GetOSMFileScreenMap(1, 0), "Reverse mode"},
            {m.GetOSMFileScreenMap(1, 1), ""},
            {m.GetOSMFileScreenMap(3, 1), "ERROR"},
            {m.GetEPFileScreenMap(0, 1), "increase"},
            {m.GetEPFileScreenMap(1, 2), "increase"},
            {m.GetODMFileScreenMap(0, 0), "Origin prox input"},
            {m.GetOPLFileScreenMap(1, 1), "contacts"},
            {m.GetWCFileScreenMap(1), "On"},
            {m.GetRDFileScreenMap(2), "ERROR"},
            {m.GetESMFileScreenMap(1, 1), "count"},
            {m.GetOSDFileScreenMap(1), "Negative"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.shown, c.expected);
    Trnx::values().currentUnitLanguage = QStringLiteral("JP");
    EXPECT_EQ(m.GetODMFileScreenMap(0, 0), velumo::LoadResString(244));
    EXPECT_EQ(m.GetOPLFileScreenMap(1, 1), " ");
}

TEST_F(ParamReport, FeedRateColumns)
{
    for (const char *model : {"T310K-MV281", "LQ5W-MV281"}) {
        SCOPED_TRACE(model);
        auto set = newSet(QLatin1String(model));
        put(*set->FeedRateGroup(0), "AT", 100);
        put(*set->FeedRateGroup(0), "ADC", 1);
        put(*set->FeedRateGroup(1), "ADC", 2);
        put(*set->MachineGroup(1), "DU", 1);
        auto surface = printed(*set);
        const bool lq5 = isLq5Model(QLatin1String(model));
        EXPECT_EQ(lineOf(*surface, 3, "Acceleration Time").first(), lq5 ? "200 ms" : "100 ms");
        EXPECT_EQ(lineOf(*surface, 3, "Accel / Decel Curve"), (QStringList{"S-Shape", "ERROR"}));
        const Call *mfr = find(*surface, 3, "Max High Speed Feedrate");
        QStringList units;
        for (const Call &call : textsOf(*surface, 3)) {
            if (call.y == mfr->y + 192)
                units << call.text;
        }
        EXPECT_EQ(units.last(), velumo::LoadResString(329)) << "Y shows inch under its value";
        if (lq5) {
            EXPECT_EQ(lineOf(*surface, 3, "Numerator", 3).size(), 2u);
            EXPECT_EQ(lineOf(*surface, 3, "Denominator", 3).size(), 2u);
        } else {
            EXPECT_EQ(lineOf(*surface, 3, "MPG Ratio 4").size(), 2u);
        }
    }
}

TEST_F(ParamReport, GermanLabelsKeepTheirLines)
{
    Trnx::values().currentUnitLanguage = QStringLiteral("DE");
    velumo::setLanguageOffset(4000);
    auto set = newSet(QStringLiteral("RN700-MV281"));
    put(*set->FeedRateGroup(0), "MIFR", 77);
    auto surface = printed(*set);
    const QString first = velumo::LoadResString(771);
    ASSERT_GT(first.size(), 5);
    const Call *head = find(*surface, 3, first.left(5));
    const Call *tail = find(*surface, 3, first.mid(5));
    ASSERT_TRUE(head && tail);
    EXPECT_EQ(tail->y - head->y, 192);
    EXPECT_EQ(lineOf(*surface, 3, velumo::LoadResString(772)).first(), " 77 ");
}

TEST_F(ParamReport, ZoneAndServoColumns)
{
    auto lq = newSet(QStringLiteral("LQ5W-MV281"));
    put(*lq->ZoneGroup(0), "ZS", 5);
    put(*lq->ZoneGroup(0), "ZT", 1);
    put(*lq->ServoGroup(0), "BOFT", 120);
    auto surface = printed(*lq);
    EXPECT_EQ(lineOf(*surface, 4, velumo::LoadResString(870)).first(), "Set");
    EXPECT_EQ(lineOf(*surface, 4, velumo::LoadResString(873)).first(), "Not Set");
    EXPECT_EQ(lineOf(*surface, 4, velumo::LoadResString(876)).first(), "Set");
    EXPECT_EQ(lineOf(*surface, 4, velumo::LoadResString(1490)).first(), "Without Origin");
    EXPECT_EQ(lineOf(*surface, 5, velumo::LoadResString(1493)).first(), "120 ms");

    auto t3 = newSet(QStringLiteral("T310K-MV281"));
    surface = printed(*t3);
    EXPECT_EQ(find(*surface, 4, velumo::LoadResString(1490)), nullptr);
    EXPECT_EQ(find(*surface, 5, velumo::LoadResString(1493)), nullptr);
    const Call *firstZone = find(*surface, 4, velumo::LoadResString(870));
    ASSERT_NE(firstZone, nullptr);
    for (const Call &call : textsOf(*surface, 4)) {
        if (call.x == firstZone->x && call.y < firstZone->y) {
            EXPECT_TRUE(call.y <= firstZone->y - 2 * 192) << "headings only above the labels";
        }
    }
}

TEST_F(ParamReport, APdfShowsTheSetsValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *model : kAllModels) {
        SCOPED_TRACE(model);
        auto set = newSet(QLatin1String(model));
        set->setDescription(QStringLiteral("Press line %1").arg(QLatin1String(model)));
        put(*set->MachineGroup(0), "ER", 4321);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(model)));
        {
            velumo::PdfPrintSurface surface(pdf);
            ASSERT_TRUE(set->PrintMe(surface, QStringLiteral("Cell A")).ok());
        }
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info.waitForFinished(20000)) << "pdfinfo (poppler-utils) is needed";
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                            .contains(QRegularExpression("Pages:\\s+5\\n")));
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"),
                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(reader.waitForFinished(20000));
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        EXPECT_TRUE(text.contains("Parameter definition file"));
        EXPECT_TRUE(text.contains("Press line " + QLatin1String(model)));
        EXPECT_TRUE(text.contains("4321 ppr"));
        EXPECT_EQ(text.count("Cell A"), 5);
    }
}

} // namespace

namespace {

// Every label and value stays in its own cell of the frame, in every language and layout.
TEST_F(ParamReport, EveryColumnKeepsToItsCellInEveryLanguage)
{
    for (const velumo::test::Language &language : velumo::test::kAllLanguages) {
        Trnx::values().currentUnitLanguage = QLatin1String(language.code);
        velumo::setLanguageOffset(language.offset);
        for (const char *model : kAllModels) {
            SCOPED_TRACE(std::string(language.code) + " " + model);
            auto set = newSet(QLatin1String(model));
            const auto surface = printed(*set);
            const QStringList faults = velumo::test::printLayoutFaults(*surface);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            // A text narrowed to its cell stays readable.
            for (const Call &call : surface->calls()) {
                if (call.kind == Call::Text) {
                    EXPECT_GE(call.size, 5) << call.text.toStdString();
                }
            }
        }
    }
}

} // namespace
