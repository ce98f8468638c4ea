// The program editor on a large program: opening (fill, first colouring and paint), typing a
// line with Enter at its end, and a compile pass, each reported with the longest time the
// window's event loop was kept waiting ("blocked_ms").
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

using namespace velumo;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_gcode_ui";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the database connections' own clean-up runs at exit after it.
    static QApplication *instance = new QApplication(argc, argv);
    return *instance;
}

// About 1 MB: 40 000 lines, past the model's line limit (which the check reports).
QString largeProgram(int lines)
{
    QString text = QStringLiteral("N000 P001 XY\r\n");
    for (int n = 1; n < lines - 1; ++n)
        text += QStringLiteral("N%1 G01 X%2.5 Y-3 F100 F50\r\n")
                        .arg(n % 1000, 3, 10, QLatin1Char('0'))
                        .arg(n);
    return text + QStringLiteral("N999 G79\r\n");
}

// Watches the event loop: the longest gap between two turns while an operation runs.
class LoopWatch
{
public:
    LoopWatch()
    {
        QObject::connect(&m_tick, &QTimer::timeout,
                         [this] { m_longest = qMax(m_longest, m_since.restart()); });
        m_tick.start(0);
        m_since.start();
    }
    void reset()
    {
        QApplication::processEvents();
        m_since.restart();
        m_longest = 0;
    }
    qint64 longest() { return qMax(m_longest, m_since.elapsed()); }

private:
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

std::unique_ptr<frmGCodeProgram> openEditor(const QString &text)
{
    auto program = std::make_shared<clsGCodeProgram>();
    program->DBName = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
    program->StripRichTextCRLFintoArray(text, QStringLiteral("\r\n"));
    auto editor = std::make_unique<frmGCodeProgram>(program);
    program->LoadProg(0);
    editor->resize(800, 600);
    editor->show();
    QApplication::processEvents();
    return editor;
}

void settings()
{
    Trnx::values().ColourFlag = true;
    Trnx::values().AutoLineFlag = true;
    Trnx::values().FlyByFlag = false;
}

void OpenLargeProgram(benchmark::State &state)
{
    app();
    settings();
    const QString text = largeProgram(int(state.range(0)));
    LoopWatch watch;
    qint64 blocked = 0;
    for (auto _ : state) {
        watch.reset();
        auto editor = openEditor(text);
        blocked = qMax(blocked, watch.longest());
        state.PauseTiming();
        editor->close();
        editor.reset();
        state.ResumeTiming();
    }
    state.counters["blocked_ms"] = double(blocked);
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(OpenLargeProgram)->Arg(1000)->Arg(40000)->Unit(benchmark::kMillisecond);

void TypeALine(benchmark::State &state)
{
    app();
    settings();
    auto editor = openEditor(largeProgram(int(state.range(0))));
    editor->rtfSource->setFocus();
    editor->rtfSource->moveCursor(QTextCursor::End);
    LoopWatch watch;
    qint64 blocked = 0;
    for (auto _ : state) {
        watch.reset();
        QTest::keyClicks(editor->rtfSource, QStringLiteral("N500 G01 X1"));
        QTest::keyClick(editor->rtfSource, Qt::Key_Return);
        QApplication::processEvents();
        blocked = qMax(blocked, watch.longest());
    }
    state.counters["blocked_ms"] = double(blocked);
}
BENCHMARK(TypeALine)->Arg(40000)->Unit(benchmark::kMillisecond);

void CompileInTheEditor(benchmark::State &state)
{
    app();
    settings();
    auto editor = openEditor(largeProgram(int(state.range(0))));
    LoopWatch watch;
    qint64 blocked = 0;
    for (auto _ : state) {
        watch.reset();
        editor->Compile();
        blocked = qMax(blocked, watch.longest());
    }
    state.counters["blocked_ms"] = double(blocked);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CompileInTheEditor)->Arg(1000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
