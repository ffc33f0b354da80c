// The code page is the one chosen once, from the character set of the user's locale.
#include "rules/config_file.h"

#include "os/codepage.h"

QString configFileName()
{
    return QStringLiteral("config.ini");
}

QByteArray configFileBytes(const QString &memoText)
{
    return os::encodeText(memoText, os::systemCodePage());
}
