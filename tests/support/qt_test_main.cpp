// Test entry for everything that needs a QApplication: the offscreen platform, a pinned
// locale and time zone, and a failure on any Qt warning nobody expected.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QtMessageHandler previousHandler = nullptr;

void failOnWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        // Font and input-method chatter of the offscreen platform says nothing about our code.
        if (message.contains(QLatin1String("QFont")) || message.contains(QLatin1String("propagateSizeHints"))
            || message.contains(QLatin1String("fontconfig"))
            || message.contains(QLatin1String("QStandardPaths")))
            return;
        ADD_FAILURE() << "Unexpected Qt message: " << message.toStdString();
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("TZ", "UTC", 0);
    if (!getenv("XDG_RUNTIME_DIR")) {
        static char dir[] = "/tmp/brim-xdg-XXXXXX";
        if (mkdtemp(dir))
            setenv("XDG_RUNTIME_DIR", dir, 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(failOnWarning);
    return RUN_ALL_TESTS();
}
