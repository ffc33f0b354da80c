// One tick of the window's folder checks (Timer1Timer) on eleven texts, with the window built
// offscreen; bench_folder_checks measures the same tests as bare system calls.
#include "form/Unit1.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

enum class Scenario { Writable, Missing, Mix };

// A window in a working folder of its own, its eleven checked texts pointing at folders made
// for the scenario; three instruments, so the validity flag is computed as well.
class TickedWindow {
public:
    explicit TickedWindow(Scenario scenario)
    {
        previous = QDir::currentPath();
        QDir::setCurrent(temp.path());
        setDialogHook([](DialogKind, const QString &, const QString &) {});
        form = std::make_unique<TForm1>(nullptr, TForm1::TimerStart::Held);
        form->show();
        QCoreApplication::processEvents();

        TAdvEdit *const edits[] = {form->GridDest, form->ResolvDest, form->DAT_Source, form->Source,
                                   form->InfoToLis_Edit};
        for (int i = 0; i < 11; ++i) {
            const bool exists = scenario == Scenario::Writable || (scenario == Scenario::Mix && i % 2 == 0);
            const QString text =
                temp.filePath(QStringLiteral("%1%2").arg(exists ? "folder" : "missing").arg(i));
            if (exists)
                QDir().mkpath(text);
            if (i < 6)
                form->Com_Grid->SetCells(1, i + 1, text);
            else
                edits[i - 6]->SetText(text);
        }
        // In the mix one existing folder already holds a probe file, so it shows yellow.
        if (scenario == Scenario::Mix) {
            QFile busy(temp.filePath(QStringLiteral("folder6/chk.tmp")));
            busy.open(QIODevice::WriteOnly);
        }
        n_instr = 3;
    }

    ~TickedWindow()
    {
        form.reset();
        setDialogHook(nullptr);
        QDir::setCurrent(previous);
    }

    QTemporaryDir temp;
    QString previous;
    std::unique_ptr<TForm1> form;
};

void BM_Tick(benchmark::State &state, Scenario scenario)
{
    TickedWindow window(scenario);
    for (auto _ : state)
        window.form->Timer1Timer(window.form->Timer1);
    state.SetLabel("Timer1Timer, 11 texts");
}

// The tick followed by the repaints it asked for, as the event loop would run them.
void BM_TickAndRepaint(benchmark::State &state, Scenario scenario)
{
    TickedWindow window(scenario);
    for (auto _ : state) {
        window.form->Timer1Timer(window.form->Timer1);
        QCoreApplication::processEvents();
    }
    state.SetLabel("Timer1Timer + events, 11 texts");
}

BENCHMARK_CAPTURE(BM_Tick, writable, Scenario::Writable)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tick, missing, Scenario::Missing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tick, mix, Scenario::Mix)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickAndRepaint, writable, Scenario::Writable)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickAndRepaint, mix, Scenario::Mix)->Unit(benchmark::kMicrosecond);

// The offscreen platform's font and size-hint chatter would drown the benchmark's table.
void quietWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    qInstallMessageHandler(quietWarnings);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
