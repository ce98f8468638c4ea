#pragma once

#include "online/TransferSession.h"

#include "gcode/clsGCodeProgram.h"
#include "params/clsParameters.h"
#include "positions/clsPosData.h"
#include "tests/support/UnitLinkFixture.h"

#include <QTemporaryDir>
#include <array>
#include <deque>
#include <functional>

namespace velumo::testing {

// The transfer dialog as the transfer sees it: it records what it is shown and answers the
// four-button box from a script; `onFileCounter` stands in for a click that arrives while a
// step begins, and with `onProcess` it marks where each document's transfer begins and ends.
class RecordingTransferView final : public ::online::TransferView, public ProgressLabel
{
public:
    void showProgressArea(bool shown) override { areaShown = shown; }
    void setBarColour(quint32 bgr) override { colour = bgr; }
    ProgressLabel &progressBar() override { return *this; }
    int progressLength() const override { return 3012; }
    void setFileCounter(const QString &text) override
    {
        counters << text;
        if (onFileCounter)
            onFileCounter(text);
    }
    void setFileName(const QString &text) override { names << text; }
    void setProcess(const QString &text) override
    {
        processes << text;
        if (onProcess)
            onProcess(text);
    }
    void setIdle(bool idle) override { this->idle = idle; }
    int askOverwrite(const QString &question) override
    {
        boxQuestions << question;
        if (boxAnswers.empty())
            return ::online::Cancel;
        const int answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    void documentsReplaced(::online::TransferUnit &) override { ++replacements; }
    void setWidth(int width) override { widths.push_back(width); }

    bool areaShown = false;
    bool idle = true;
    quint32 colour = 0;
    QStringList counters, names, processes, boxQuestions;
    std::deque<int> boxAnswers;
    std::vector<int> widths;
    int replacements = 0;
    std::function<void(const QString &)> onFileCounter;
    std::function<void(const QString &)> onProcess;
};

// The user who, asked to power-cycle the unit, does so before answering.
class PowerCyclingUser final : public Prompts
{
public:
    PowerCyclingUser(ScriptedPrompts &script, velumo::test::SimulatorProcess &sim)
        : m_script(script)
        , m_sim(sim)
    {}
    int unit = 0;
    int cycles = 0;
    // Sees each message as it is shown, while the window behind it is as it stands then.
    std::function<void(const QString &)> onMessage;
    MsgAnswer message(const MessageRequest &request) override
    {
        if (onMessage)
            onMessage(request.text);
        if (request.text == LoadResString(1954)) {
            m_sim.control(QStringLiteral("power-cycle %1").arg(unit));
            ++cycles;
        }
        return m_script.message(request);
    }
    std::optional<QString> input(const QString &p, const QString &t, const QString &d) override
    {
        return m_script.input(p, t, d);
    }
    FileAnswer openFile(const FileRequest &r) override { return m_script.openFile(r); }
    FileAnswer saveFile(const FileRequest &r) override { return m_script.saveFile(r); }
    QString folder(const QString &t, const QString &s) override { return m_script.folder(t, s); }
    std::optional<quint32> colour(quint32 bgr) override { return m_script.colour(bgr); }
    bool printerSetup() override { return m_script.printerSetup(); }
    void setBusy(bool busy) override { m_script.setBusy(busy); }

private:
    ScriptedPrompts &m_script;
    velumo::test::SimulatorProcess &m_sim;
};

// A whole unit: a parameter set, a position table and programs, against the simulator whose
// units keep their flash images in a state folder (so that a restart is a power cycle).
class TransferFixture : public UnitLinkFixture
{
protected:
    void SetUp() override
    {
        UnitLinkFixture::SetUp();
        const QString database = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        ASSERT_TRUE(QFile::exists(database));
        Trnx::values().currentUnitDatabase = database;
        Trnx::values().sDatabasePath = database;
        restartSimulator();
        setPrompts(&user);
    }

    // Stops the simulator and starts it again on the same port with the same flash images, or
    // with units that hold nothing yet (their flash then lives as long as the simulator).
    void restartSimulator(bool keepFlash = true)
    {
        const quint16 port = sim.port();
        sim.stop();
        QStringList arguments{QStringLiteral("--port"), QString::number(port)};
        if (keepFlash)
            arguments << QStringLiteral("--state") << m_state.path();
        for (int unit = 0; unit < SimulatedModels.size(); ++unit)
            arguments << QStringLiteral("--unit") << QString::number(unit)
                      << QStringLiteral("--model") << SimulatedModels[unit];
        ASSERT_TRUE(sim.start(arguments)) << sim.errorString().toStdString();
        CorvaneInterface::data().bAccessRightHeld = false;
        CorvaneInterface::data().bAbortWritten = false;
    }

    static QStringList programText(int number)
    {
        return {QStringLiteral("N000 P%1 XY").arg(number, 3, 10, QChar(u'0')),
                QStringLiteral("N001 G01 X10.5 Y-3"), QStringLiteral("N002 G01 X%1 Y2").arg(number),
                QStringLiteral("N003 G79")};
    }

    // The unit of the model with a parameter set, positions and programs of the given numbers.
    ::online::TransferUnit wholeUnit(int unit, const QList<int> &programs)
    {
        selectUnit(unit);
        ::online::TransferUnit documents;
        documents.model = SimulatedModels[unit];
        documents.nodeKey = QStringLiteral("P1M%1#MCU").arg(unit);
        documents.pendingFlash = &pendingFlash[size_t(unit)];
        auto set = std::make_shared<clsParameters>();
        set->setMCType(documents.model);
        EXPECT_TRUE(set->NewParameters());
        set->setTitle(QStringLiteral("Cell %1").arg(unit));
        set->ParametersNodename = set->Title();
        set->setDirty(false);
        documents.parameters = set;
        auto positions = std::make_shared<clsPosData>();
        positions->sTitle = QStringLiteral("Fixture %1").arg(unit);
        positions->PosDataNodeName = positions->sTitle;
        const QStringList values{QStringLiteral("12.5"), QStringLiteral("-0.005"),
                                 QStringLiteral("7"), QStringLiteral("123456.7")};
        for (int n = 0; n < clsPosData::Positions; n += 37)
            positions->setPosvalue(n, values[(n / 37) % values.size()]);
        positions->setPosvalue(clsPosData::Positions - 1, QStringLiteral("-3.25"));
        documents.positions = positions;
        int id = 1;
        for (const int number : programs) {
            auto program = std::make_shared<clsGCodeProgram>();
            program->sGCodeTextLine = programText(number);
            program->nProgNo = qint16(number);
            program->sTitle = QStringLiteral("Cycle %1").arg(number);
            program->GCodeProgramId = qint16(id++);
            program->GCodeNodeName = program->sTitle;
            documents.programs.push_back(program);
        }
        return documents;
    }

    int programsIn(int unit)
    {
        const QString text = status(unit);
        const qsizetype at = text.indexOf(QLatin1String("programs="));
        return at < 0 ? -1 : text.mid(at + 9).section(u' ', 0, 0).toInt();
    }

    QTemporaryDir m_state;
    PowerCyclingUser user{prompts, sim};
    // What each simulated unit holds from a download and not yet in its flash memory.
    std::array<PendingFlashAreas, 5> pendingFlash;
};

} // namespace velumo::testing
