// The built-in instructions: the three texts character for character, the choice by the
// language item, the menu's caption, and the real box with the folder checks behind it.
#include "form/instructions_text.h"
#include "support/form_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <ostream>

namespace {

// Decodes the UTF-8 literals of the table, so accented letters compare as single QChars.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Lengths count UTF-16 units; the total adds the two CR LF pairs, as in English 60 + 60 + 72 + 4 =
// 196.
struct TextCase {
    const char *name;
    int index;
    const char *lines[3];
    int lineLengths[3];
    int length;
};

// gtest prints the case name in its messages instead of the struct's bytes.
void PrintTo(const TextCase &row, std::ostream *os)
{
    *os << row.name;
}

class InstructionsTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(InstructionsTexts, ExactCharacters)
{
    const TextCase &c = GetParam();
    // The view is copied into a QString so it can be compared, split and counted.
    const QString text = InstructionsText(c.index).toString();
    // The lines are joined by CR LF, with none after the last.
    EXPECT_EQ(text, u8(c.lines[0]) + "\r\n" + u8(c.lines[1]) + "\r\n" + u8(c.lines[2]));
    EXPECT_EQ(text.size(), c.length);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].size(), c.lineLengths[i]) << "line " << i + 1;
    // Exactly two CR, two LF and two double quotes, so no stray break or quote hides in a line.
    EXPECT_EQ(text.count(QLatin1Char('\r')), 2);
    EXPECT_EQ(text.count(QLatin1Char('\n')), 2);
    EXPECT_EQ(text.count(QLatin1Char('"')), 2);
    // The text is already in NFC and holds no combining mark from U+0300 to U+036F, so every
    // accent is precomposed.
    EXPECT_EQ(text.normalized(QString::NormalizationForm_C), text);
    for (const QChar ch : text)
        EXPECT_FALSE(ch.unicode() >= 0x0300 && ch.unicode() <= 0x036F) << "combining mark in the text";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, InstructionsTexts,
    ::testing::Values(
        TextCase{"English",
                 0,
                 {" !!! Run this applicatin on destination machine and disk !!!",
                  " Need to be on local network and same as Vision instruments.",
                  " Vision need to be configured to produce \"Carrowmede\" trace files (.tra)"},
                 {60, 60, 72},
                 196},
        TextCase{"French",
                 1,
                 {"!!! Exécutez cette application sur la machine et le disque de destination !!!",
                  "Doit être sur le réseau local et identique aux instruments Vision.",
                  "Vision doit être configuré pour produire des fichiers \"Carrowmede\" (.tra)."},
                 {77, 66, 74},
                 221},
        TextCase{"Dutch",
                 2,
                 {"!!! Voer deze applicatie uit op de doelmachine en -schijf !!! ",
                  " Moet zich op hetzelfde lokale netwerk bevinden als de Vision-instrumenten.",
                  " Vision moet geconfigureerd zijn om \"Carrowmede\" tracebestanden te produceren."},
                 {62, 75, 78},
                 219}),
    [](const auto &info) { return std::string(info.param.name); });

// Blanks at the edges are part of the texts: English starts with one, Dutch keeps one before its
// first break, and no French line starts with one; é and ê are checked as the precomposed U+00E9
// and U+00EA.
TEST(InstructionsText, EdgesOfTheTexts)
{
    const QStringView english = InstructionsText(0);
    EXPECT_EQ(english.front(), QLatin1Char(' '));
    EXPECT_EQ(english.back(), QLatin1Char(')'));
    EXPECT_TRUE(InstructionsText(2).toString().contains(QStringLiteral("!!! \r\n")));
    for (const QString &line : InstructionsText(1).toString().split(QStringLiteral("\r\n")))
        EXPECT_NE(line.front(), QLatin1Char(' '));
    EXPECT_TRUE(InstructionsText(1).toString().contains(QChar(0x00E9)));
    EXPECT_TRUE(InstructionsText(1).toString().contains(QChar(0x00EA)));
}

struct ChoiceCase {
    const char *name;
    int index;
    const char16_t *text;
};

void PrintTo(const ChoiceCase &row, std::ostream *os)
{
    *os << row.name;
}

class InstructionsChoice : public FormFixture, public ::testing::WithParamInterface<ChoiceCase> {};

// Through the menu bar, as the user opens it.
TEST_P(InstructionsChoice, TextOfTheChosenItem)
{
    withShippedTable();
    start();
    // Index -1 leaves the language item untouched, and the English text is expected, which
    // InstructionsText(-1) also returns.
    if (GetParam().index >= 0)
        form->RG_langue->SetItemIndex(GetParam().index);
    // Only the box opened by the click below is counted.
    dialogs.clear();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The click lands on the middle of the Instructions1 entry in the menu bar, so the action runs
    // as a user's click delivers it.
    QTest::mouseClick(form->MainMenu1, Qt::LeftButton, {},
                      form->MainMenu1->actionGeometry(form->Instructions1).center());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Message);
    EXPECT_EQ(dialogs[0].text, QString::fromUtf16(GetParam().text));
    // The title is the name of the test program.
    EXPECT_EQ(dialogs[0].title, "form_test_instructions");
    EXPECT_EQ(InstructionsText(GetParam().index), QStringView(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Items, InstructionsChoice,
                         ::testing::Values(ChoiceCase{"NoChoice", -1, InstructionsEnglish},
                                           ChoiceCase{"English", 0, InstructionsEnglish},
                                           ChoiceCase{"French", 1, InstructionsFrench},
                                           ChoiceCase{"Dutch", 2, InstructionsDutch}),
                         [](const auto &info) { return std::string(info.param.name); });

struct CaptionCase {
    const char *name;
    const char *table; // nullptr: no translation table at all
};

void PrintTo(const CaptionCase &row, std::ostream *os)
{
    *os << row.name;
}

class InstructionsCaption : public FormFixture, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(InstructionsCaption, KeptWithoutTheKey)
{
    // The file is copied in under the name traduction.xls before start, so the window reads it as
    // its table.
    if (GetParam().table)
        copyIn(QStringLiteral(BRIM_TEST_DATA "/form/") + QString::fromUtf8(GetParam().table),
               "traduction.xls");
    start();
    form->RG_langue->SetItemIndex(1);
    // With French chosen, the caption stays "Instructions" in every table case while the text
    // follows the choice.
    EXPECT_EQ(form->Instructions1->text(), "Instructions");
    dialogs.clear();
    form->Instructions1->trigger();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, QString::fromUtf16(InstructionsFrench));
}

INSTANTIATE_TEST_SUITE_P(Tables, InstructionsCaption,
                         ::testing::Values(CaptionCase{"NoTable", nullptr},
                                           CaptionCase{"OneRow", "lang_one_row.xls"},
                                           CaptionCase{"OtherKeys", "lang_edges.xls"}),
                         [](const auto &info) { return std::string(info.param.name); });

using Instructions = FormFixture;

TEST_F(Instructions, FrenchFromConfigIniAtFirstUse)
{
    withShippedTable();
    // Language=fr in config.ini must select item 1 by the time start returns.
    writeFile("config.ini", "[Main]\r\nLanguage=fr\r\n");
    start();
    ASSERT_EQ(form->RG_langue->ItemIndex(), 1);
    EXPECT_EQ(form->Instructions1->text(), "Instructions");
    dialogs.clear();
    form->Instructions1->trigger();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, QString::fromUtf16(InstructionsFrench));
}

// The real modal box: its nested loop still delivers the ticks of Timer1, so a folder made
// while the box is open turns green behind it.
TEST_F(Instructions, FolderTurnsGreenBehindTheOpenBox)
{
    withShippedTable();
    // The window is built with Timer1 already running, so its ticks can arrive while the box
    // waits.
    form = std::make_unique<TForm1>(nullptr, TForm1::TimerStart::Running);
    const QString folder = path("images");
    form->GridDest->SetText(folder);
    // One tick called by hand while images does not exist sets the red that must turn green behind
    // the box.
    form->Timer1Timer(form->Timer1);
    ASSERT_EQ(form->GridDest->ColorEx(), clRed);
    // A null hook lets the real QMessageBox open.
    setDialogHook(nullptr);

    QPointer<QMessageBox> box;
    QString boxTitle;
    QString boxText;
    TColor colourWhileOpen = clNone;
    bool made = false;
    QElapsedTimer sinceMade;
    QTimer poll;
    poll.setInterval(20);
    // The first poll that finds the box records its title and text and only then makes the folder,
    // so any green seen later came from a tick inside the box's loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!box) {
            box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxTitle = box->windowTitle();
            boxText = box->text();
            made = QDir(dir.path()).mkdir("images");
            sinceMade.start();
            return;
        }
        // Later polls record the colour until the box is accepted.
        colourWhileOpen = form->GridDest->ColorEx();
        // A tick comes within a second; stop at the first green or after 2.5 s.
        if (colourWhileOpen == clGreen || sinceMade.elapsed() > 2500)
            box->accept();
    });
    poll.start();
    // Whatever happens, the box never stays open.
    QTimer::singleShot(6000, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });

    QElapsedTimer opened;
    opened.start();
    // trigger returns only when the box is closed, either by the poll's accept or by the
    // six-second timer.
    form->Instructions1->trigger();
    poll.stop();

    ASSERT_TRUE(made);
    // Under six seconds means the poll, not the safety timer, closed the box.
    EXPECT_LT(opened.elapsed(), 6000);
    EXPECT_EQ(colourWhileOpen, clGreen);
    EXPECT_EQ(boxText, QString::fromUtf16(InstructionsEnglish));
    // The title is derived from the program's path and equals the test binary's name.
    EXPECT_EQ(boxTitle, TitleFromProgramPath(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(boxTitle, "form_test_instructions");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
