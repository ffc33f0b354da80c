// The error box's full-stop rule, the boxes' title and the guard around handlers.
#include "platform/handlers.h"
#include "support/dialog_capture.h"

#include "os/errors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

namespace {

struct TextCase {
    const char *name;
    QString message;
    QString shown;
};

class ErrorBoxTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ErrorBoxTextTest, AddsAFullStopOnlyAfterCharactersBeyondIt)
{
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

// A full stop is added after letters, digits and a slash, but not after '.', '!', ')' or ','; an
// empty message stays empty.
INSTANTIATE_TEST_SUITE_P(
    Rule, ErrorBoxTextTest,
    ::testing::Values(TextCase{"letter", "abc", "abc."}, TextCase{"full_stop", "abc.", "abc."},
                      TextCase{"exclamation", "abc!", "abc!"}, TextCase{"parenthesis", "abc)", "abc)"},
                      TextCase{"accented_letter", QString::fromUtf8("é"), QString::fromUtf8("é.")},
                      TextCase{"digit", "9", "9."}, TextCase{"slash", "a/", "a/."},
                      TextCase{"comma", "a,", "a,"}, TextCase{"empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct TitleCase {
    const char *name;
    QString path;
    QString title;
};

class TitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, FileNameCutAtFirstDotWithTheRestInLowerCase)
{
    EXPECT_EQ(TitleFromProgramPath(GetParam().path), GetParam().title);
}

// The title is the part after the last slash, cut at its first dot, with everything after the
// first character in lower case; a leading dot leaves nothing, and dots in folder names do not
// count.
INSTANTIATE_TEST_SUITE_P(
    Rule, TitleTest,
    ::testing::Values(TitleCase{"program", "/opt/brim/Brimholt_install", "Brimholt_install"},
                      TitleCase{"upper_case_rest", "/x/BRIMHOLT_INSTALL", "Brimholt_install"},
                      TitleCase{"extension", "/x/Brimholt_install.exe", "Brimholt_install"},
                      TitleCase{"first_dot_cuts", "/x/a.b.c", "a"},
                      TitleCase{"lower_first", "/x/setup.bin", "setup"},
                      TitleCase{"dots_in_folder", "/x.y/Prog", "Prog"},
                      TitleCase{"leading_dot", "/x/.hidden", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ApplicationTitle, IsTheRunningProgramsName)
{
    // The name of this test program itself.
    EXPECT_EQ(ApplicationTitle(), "platform_test_dialogs");
}

TEST(Boxes, CarryTheTitleKindAndText)
{
    DialogCapture capture;
    // The message keeps its \r\n line break as given; only the error box adds a full stop.
    ShowMessage("line 1\r\nline 2");
    ShowErrorBox("Failed");
    ASSERT_EQ(capture.boxes.size(), 2u);
    EXPECT_EQ(capture.boxes[0].kind, DialogKind::Message);
    EXPECT_EQ(capture.boxes[0].text, "line 1\r\nline 2");
    EXPECT_EQ(capture.boxes[0].title, ApplicationTitle());
    EXPECT_EQ(capture.boxes[1].kind, DialogKind::Error);
    EXPECT_EQ(capture.boxes[1].text, "Failed.");
    EXPECT_EQ(capture.boxes[1].title, ApplicationTitle());
}

struct RealBoxCase {
    const char *name;
    // The function under test, called with the row's text.
    void (*show)(const QString &);
    QMessageBox::Icon icon;
    QString text;
    QString shown;
};

void PrintTo(const RealBoxCase &row, std::ostream *os)
{
    *os << row.name;
}

// Desktop themes put pictures on dialog buttons; the offscreen platform does not.
class PicturesOnDialogButtons : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Reports pictures on dialog buttons, so the box's OK button is checked under a style that
    // would otherwise put one there.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class RealBox : public ::testing::TestWithParam<RealBoxCase> {
protected:
    void SetUp() override
    {
        styleName = QApplication::style()->name();
        // Wraps a fresh copy of the current style, so every other hint stays as it was.
        QApplication::setStyle(new PicturesOnDialogButtons(QStyleFactory::create(styleName)));
    }
    // QApplication takes ownership of the style it is given, so a new copy of the original is made
    // by name to restore it.
    void TearDown() override { QApplication::setStyle(QStyleFactory::create(styleName)); }

    QString styleName;
};

// The box as the user meets it: modal for the whole application, centred on the screen, the
// text with its line breaks, one plain "OK" button.
TEST_P(RealBox, ModalCentredWithOnePlainOk)
{
    struct Seen {
        bool found = false;
        Qt::WindowModality modality = Qt::NonModal;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QStringList buttons;
        bool buttonIcon = false;
        QPoint centre;
    } seen;
    // The box runs its own modal loop inside the show call, so it can only be inspected from a
    // timer firing within that loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Ticks every 10 ms until a message box is both the active modal widget and visible.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.found = true;
        seen.modality = box->windowModality();
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton *button : box->buttons()) {
            seen.buttons << button->text();
            seen.buttonIcon = seen.buttonIcon || !button->icon().isNull();
        }
        seen.centre = box->frameGeometry().center();
        // Accepting closes the box, which lets the show call return.
        box->accept();
    });
    poll.start();
    // After five seconds any modal widget is closed, so a box the poll never reaches cannot hang
    // the test.
    QTimer::singleShot(5000, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Blocks until the box has been closed.
    GetParam().show(GetParam().text);
    poll.stop();

    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_EQ(seen.icon, GetParam().icon);
    EXPECT_EQ(seen.title, ApplicationTitle());
    EXPECT_EQ(seen.text, GetParam().shown);
    EXPECT_EQ(seen.buttons, QStringList({"OK"}));
    EXPECT_FALSE(seen.buttonIcon) << "the platform's OK button carries no picture";
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The box's centre must lie within 4 pixels, by Manhattan distance, of the centre of the
    // primary screen's available area.
    EXPECT_LE((seen.centre - screenCentre).manhattanLength(), 4);
}

// Each kind pairs its function with the icon expected: none for a message, Critical for an error.
INSTANTIATE_TEST_SUITE_P(Kinds, RealBox,
                         ::testing::Values(RealBoxCase{"message", ShowMessage, QMessageBox::NoIcon,
                                                       "line 1\r\nline 2", "line 1\r\nline 2"},
                                           RealBoxCase{"error", ShowErrorBox, QMessageBox::Critical, "Failed",
                                                       "Failed."}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RunGuarded, ShowsTheMessageOfAnErrorAndSwallowsIt)
{
    DialogCapture capture;
    bool after = false;
    RunGuarded([] { throw EConvertError(QString::fromUtf8("''2a'' n'est pas une valeur entière valide")); });
    RunGuarded([] { throw std::runtime_error("plain"); });
    // An int is not an exception class, yet it is swallowed too and still gives an error box,
    // whose text is not checked.
    RunGuarded([] { throw 42; });
    // Running after the three failing handlers shows each guarded call returned normally.
    RunGuarded([&] { after = true; });
    ASSERT_EQ(capture.boxes.size(), 3u);
    EXPECT_EQ(capture.boxes[0].text, QString::fromUtf8("''2a'' n'est pas une valeur entière valide."));
    EXPECT_EQ(capture.boxes[1].text, "plain.");
    EXPECT_EQ(capture.boxes[2].kind, DialogKind::Error);
    EXPECT_TRUE(after);
}

// A NUL inside the message, from a value read out of a file, does not cut the box's text short.
TEST(RunGuarded, ShowsAMessageWithANulWhole)
{
    DialogCapture capture;
    // QChar(u'\0') puts the NUL inside the string, with characters after it.
    const QString message = QStringLiteral("''") + QChar(u'\0') + QStringLiteral("'' n'est pas");
    RunGuarded([&] { throw EConvertError(message); });
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].text, message + QLatin1Char('.'));
}

TEST(RunGuarded, ShowsNothingWhenTheHandlerSucceedsOrIsMissing)
{
    DialogCapture capture;
    int runs = 0;
    RunGuarded([&] { ++runs; });
    // A null handler is accepted and shows nothing.
    RunGuarded(nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(capture.boxes.empty());
}

} // namespace
