// The window started for the folder checks, with its eleven checked texts addressed by number:
// rows 1 to 6 of the path column, then GridDest, ResolvDest, DAT_Source, Source, InfoToLis_Edit.
#pragma once

#include "support/form_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <array>
#include <fcntl.h>
#include <unistd.h>

class FolderChecksFixture : public FormFixture {
protected:
    static constexpr int targetCount = 11;
    static constexpr int gridTargets = 6;

    static const char *targetName(int i)
    {
        static const std::array<const char *, targetCount> names{
            "row 1",    "row 2",      "row 3",      "row 4",  "row 5",         "row 6",
            "GridDest", "ResolvDest", "DAT_Source", "Source", "InfoToLis_Edit"};
        return names[std::size_t(i)];
    }

    TAdvEdit *edit(int i) const
    {
        const std::array<TAdvEdit *, targetCount - gridTargets> edits{
            form->GridDest, form->ResolvDest, form->DAT_Source, form->Source, form->InfoToLis_Edit};
        return edits[std::size_t(i - gridTargets)];
    }

    void setText(int i, const QString &text)
    {
        if (i < gridTargets)
            form->Com_Grid->SetCells(1, i + 1, text);
        else
            edit(i)->SetText(text);
    }

    QString text(int i) const { return i < gridTargets ? form->Com_Grid->Cells(1, i + 1) : edit(i)->Text(); }

    TColor colour(int i) const
    {
        return i < gridTargets ? form->Com_Grid->GetColors(2, i + 1) : edit(i)->ColorEx();
    }

    // Gives every target a text, so that no tick probes the root folder unless a test asks.
    void setAll(const QString &text)
    {
        for (int i = 0; i < targetCount; ++i)
            setText(i, text);
    }

    void tick() { form->Timer1Timer(nullptr); }

    bool validateShown() const { return !form->Label5->isHidden() && !form->Button3->isHidden(); }
    bool validateHidden() const { return form->Label5->isHidden() && form->Button3->isHidden(); }

    QString makeFolder(const QString &name)
    {
        const QString folder = path(name);
        EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
        return folder;
    }
};

// An existing folder in which even root cannot create a file (sysfs and procfs take no new
// entries), or an empty text when this system has none.
inline QString folderRefusingFiles()
{
    for (const char *candidate : {"/sys", "/sys/kernel", "/proc/self", "/proc"}) {
        if (!QFileInfo(QString::fromLatin1(candidate)).isDir())
            continue;
        const QByteArray probe = QByteArray(candidate) + "/chk.tmp";
        const int fd = ::open(probe.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.constData());
            continue;
        }
        return QString::fromLatin1(candidate);
    }
    return {};
}

// Whether the probe of an empty text, "/chk.tmp", can succeed on this machine.
inline bool rootTakesProbe()
{
    return ::access("/", W_OK) == 0 && !QFileInfo(QStringLiteral("/chk.tmp")).exists()
           && !QFileInfo(QStringLiteral("/chk.tmp")).isSymLink();
}
