// Construction of the main window, its wiring, the creation handler and the two handlers
// that set the memo's height.
#include "form/Unit1.h"

#include "os/folderprobe.h"
#include "platform/excelimport.h"
#include "platform/handlers.h"
#include "rules/config_file.h"

#include <QFontDatabase>
#include <QIcon>
#include <QMouseEvent>
#include <QTimer>

TForm1 *Form1 = nullptr;
int32_t n_instr = 0;
bool OK = false;
QString tempstr;

namespace {

constexpr int clientWidth = 1639;
constexpr int clientHeight = 737;

QFont pixelFont(const QStringList &families, int pixels, bool bold = false)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The window is drawn in Tahoma; Debian ships it with Wine's fonts when the system has none.
// Only the regular face: Wine's bold one draws one-pixel stems at these sizes, so bold text
// would not look bold; the regular face emboldened by Qt looks like the platform's bold.
void registerTahoma()
{
    static const bool done = [] {
        if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")))
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
        return true;
    }();
    (void)done;
}

} // namespace

TForm1::TForm1(QWidget *parent, TimerStart timerStart) : QMainWindow(parent)
{
    Form1 = this;
    n_instr = 0;
    OK = false;
    tempstr.clear();

    Q_INIT_RESOURCE(resources);
    registerTahoma();
    setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/brimholt.png")));
    applyFonts();
    for (QLabel *label : {Label6, Label7, Label2, Label5, Label1})
        label->adjustSize();
    resize(clientWidth, clientHeight + MainMenu1->sizeHint().height());

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    AdvGridExcelImport1 = new TAdvGridExcelImport(this);
    AdvGridExcelImport1->SetGrid(AdvStringGrid1);
    wireHandlers();
    if (timerStart == TimerStart::Running)
        Timer1->start();

    RunGuarded([this] { FormCreate(this); });
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

// Sizes by pixels, so the layout stays the same at any screen density.
void TForm1::applyFonts()
{
    const QStringList tahoma{QStringLiteral("Tahoma")};
    setFont(pixelFont(tahoma, 11));
    Memo2->setFont(pixelFont(
        {QStringLiteral("Courier"), QStringLiteral("Nimbus Mono PS"), QStringLiteral("Liberation Mono")},
        11));
    Com_Grid->setFont(pixelFont(tahoma, 9));
    Label6->setFont(pixelFont(tahoma, 11, true));
    Label1->setFont(pixelFont(tahoma, 11, true));
}

// Every handler is wired here and nowhere else.
void TForm1::wireHandlers()
{
    Button1->OnClick = [this] { Button1Click(Button1); };
    Button2->OnClick = [this] { Button2Click(Button2); };
    Button3->OnClick = [this] { Button3Click(Button3); };
    Button4->OnClick = [this] { Button4Click(Button4); };
    Button5->OnClick = [this] { Button5Click(Button5); };
    Button6->OnClick = [this] { Button6Click(Button6); };
    RG_langue->OnClick = [this] { RG_langueClick(RG_langue); };
    AdvComboBox1->OnChange = [this] { AdvComboBox1Change(AdvComboBox1); };
    connect(Timer1, &QTimer::timeout, this, [this] { RunGuarded([this] { Timer1Timer(Timer1); }); });
    connect(Instructions1, &QAction::triggered, this,
            [this] { RunGuarded([this] { Instructions1Click(Instructions1); }); });
    centralwidget->installEventFilter(this);
}

// A double-click counts only on the window's own surface: labels and panels pass their
// double-clicks on to it, so the control under the pointer is looked up.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralwidget && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!centralwidget->childAt(mouse->position().toPoint()))
            RunGuarded([this] { FormDblClick(this); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormCreate(QObject *)
{
    AdvGridExcelImport1->Import(QStringLiteral("traduction.xls"), QString());
    OK = false;
    if (FileExists(configFileName()))
        LoadConfig();
    Com_Grid->SetColWidths(0, 150);
    Com_Grid->SetColWidths(1, 1000);
    Com_Grid->SetColWidths(2, 50);
    if (RG_langue->ItemIndex() < 1) {
        Memo2->Clear();
        Memo2->SetFontSize(18);
        Memo2->Append(QStringLiteral(
            "        WARNING!!! Open app only on the destination machine and on the dedicated disk."));
        Memo2->Append(QStringLiteral("                                   (check instructions)"));
        Memo2->Repaint();
    }
}

void TForm1::Button5Click(QObject *)
{
    Memo2->SetHeight(Memo2->Height() == memoTall ? memoShort : memoTall);
}

void TForm1::FormDblClick(QObject *)
{
    Memo2->SetHeight(memoShort);
}
