// Time from building the window to its first paint, beside a bare Qt window of the same size
// and control count; with --peak-memory=form or --peak-memory=bare, builds one window, paints
// it and prints the process's peak resident memory in kB instead.
#include "form/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Notes the first paint of the watched widget.
class PaintWatch : public QObject {
public:
    // Set by the filter and polled by showUntilPainted's loop.
    bool painted = false;

protected:
    // Only observes: the base result lets the paint go on to the widget.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The parent takes ownership, so widgets die with the window; positions are absolute, as in the
// form.
template <class W>
W *place(QWidget *parent, int x, int y, int w, int h)
{
    auto *widget = new W(parent);
    widget->setGeometry(x, y, w, h);
    return widget;
}

// The group itself is placed absolutely, while its buttons are stacked by a vertical layout inside
// it.
QGroupBox *radioGroup(QWidget *parent, QRect at, const QString &title, const QStringList &items)
{
    auto *group = place<QGroupBox>(parent, at.x(), at.y(), at.width(), at.height());
    group->setTitle(title);
    auto *layout = new QVBoxLayout(group);
    for (const QString &item : items)
        layout->addWidget(new QRadioButton(item, group));
    return group;
}

// The same window in plain Qt widgets: same size, same number and kinds of controls.
std::unique_ptr<QMainWindow> bareWindow()
{
    // Counts match the form: 5 labels, 6 buttons, 2 radio groups, an 11-item combo, 2 memos, 2
    // tables, a checkbox, and 10 edits with 10 labels.
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle("Brimholt Install assistant");
    auto *central = new QWidget(window.get());
    window->setCentralWidget(central);
    window->menuBar()->addAction("Instructions");
    for (int i = 0; i < 5; ++i)
        place<QLabel>(central, 8 + 200 * i, 5, 180, 14)->setText("label");
    for (int i = 0; i < 6; ++i)
        place<QPushButton>(central, 1400, 21 + 30 * i, 145, 25)->setText("button");
    radioGroup(central, {8, 55, 185, 60}, "Choice target language:", {"English", "Français", "Nederlands"});
    auto *combo = place<QComboBox>(central, 498, 94, 40, 21);
    combo->setEditable(true);
    for (int i = 0; i <= 10; ++i)
        combo->addItem(QString::number(i));
    auto *panel = place<QFrame>(central, 8, 116, 1601, 541);
    place<QPlainTextEdit>(central, 236, 23, 1136, 65);
    place<QPlainTextEdit>(central, 1400, 488, 1389, 89)->hide();
    place<QTableWidget>(central, 1367, 438, 400, 250)->hide();
    auto *grid = place<QTableWidget>(panel, 78, 298, 1210, 181);
    grid->setRowCount(11);
    grid->setColumnCount(3);
    radioGroup(panel, {387, 22, 121, 71}, "Auto Resolution", {"NO", "YES", "BOTH"});
    auto *glims = place<QFrame>(panel, 528, 40, 993, 138);
    place<QCheckBox>(glims, 192, 5, 97, 17)->setText("Glims?");
    for (int i = 0; i < 10; ++i) {
        place<QLineEdit>(panel, 387, 99 + 24 * i, 121, 21)->setText("text");
        place<QLabel>(panel, 100, 101 + 24 * i, 280, 14)->setText("attached label");
    }
    // Adding the menu bar's height keeps the client area at 1639 by 737, the same arithmetic
    // TForm1's constructor uses.
    window->resize(1639, 737 + window->menuBar()->sizeHint().height());
    return window;
}

std::unique_ptr<QMainWindow> formWindow()
{
    // Held keeps Timer1 stopped, so no tick runs while the paint is awaited.
    return std::make_unique<TForm1>(nullptr, TForm1::TimerStart::Held);
}

// Shows the window and handles events until its client area has painted once.
void showUntilPainted(QMainWindow &window)
{
    PaintWatch watch;
    // Watching the central widget counts the client area's paint, not the menu bar's or the
    // frame's.
    window.centralWidget()->installEventFilter(&watch);
    window.show();
    QElapsedTimer limit;
    limit.start();
    // The 5000 ms cap ends the wait if no paint arrives, so a run cannot hang; each processEvents
    // call handles events for at most 10 ms.
    while (!watch.painted && limit.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window.centralWidget()->removeEventFilter(&watch);
}

// Each run starts in a working folder holding the shipped translation table, as a user's does.
struct WorkingFolder {
    QTemporaryDir folder;
    // Captured before the constructor body changes directory.
    QString previous = QDir::currentPath();
    WorkingFolder()
    {
        // FormCreate imports "traduction.xls" relative to the current folder, so the table must be
        // copied before the window is built; a failed copy is not reported.
        QFile::copy(QStringLiteral(BRIM_SOURCE_DIR "/resources/traduction.xls"),
                    folder.filePath("traduction.xls"));
        QDir::setCurrent(folder.path());
    }
    // Runs before the folder member is destroyed, so the process never stays inside a removed
    // directory.
    ~WorkingFolder() { QDir::setCurrent(previous); }
};

void BM_FormToFirstPaint(benchmark::State &state)
{
    // One working folder serves every iteration. Building the window, waiting for the paint and
    // destroying the window are all inside the timed loop.
    WorkingFolder folder;
    for (auto _ : state) {
        auto window = formWindow();
        showUntilPainted(*window);
    }
}
BENCHMARK(BM_FormToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_BareWindowToFirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = bareWindow();
        showUntilPainted(*window);
    }
}
BENCHMARK(BM_BareWindowToFirstPaint)->Unit(benchmark::kMillisecond);

long peakResidentKb()
{
    // Linux only; -1 when the file cannot be read or has no VmHWM line.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    // The final 0 keeps any platform already in the environment; the variable must be set before
    // QApplication exists.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        // 14 is the length of "--peak-memory="; any value other than "form" builds the bare
        // window.
        if (std::strncmp(argv[i], "--peak-memory=", 14) == 0) {
            const bool form = std::strcmp(argv[i] + 14, "form") == 0;
            WorkingFolder folder;
            auto window = form ? formWindow() : bareWindow();
            showUntilPainted(*window);
            std::printf("%ld\n", peakResidentKb());
            return 0;
        }
    }
    // QApplication has already removed from argc and argv the Qt options it recognises.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
