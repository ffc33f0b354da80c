// Loading an existing "config.ini" into the controls at start-up: three passes over the lines
// below the first, each with its own index, since the handlers they run loop on their own.
#include "form/Unit1.h"

#include "form/config_settings.h"
#include "os/readfile.h"
#include "os/strtoint.h"
#include "platform/caption.h"
#include "rules/config_file.h"
#include "rules/config_reader.h"
#include "rules/config_text.h"

void TForm1::LoadConfig()
{
    SetCaption(Label6, QStringLiteral("File config.ini exists"));

    QByteArray bytes;
    try {
        bytes = os::readRegularFile(configFileName(), config_reader::maxFileSize);
    } catch (const os::ReadFileError &error) {
        throw config_reader::openError(configFileName(), error);
    }
    const QStringList lines = config_reader::linesOf(bytes, os::systemCodePage());
    Memo1->SetLines(lines);
    const qsizetype count = lines.size();

    for (qsizetype line = 1; line < count; ++line) {
        if (const std::optional<QString> value = config_reader::countValue(lines[line])) {
            AdvComboBox1->SetVisibleEx(true);
            AdvComboBox1->SetText(*value);
            AdvComboBox1Change(this);
            n_instr = StrToInt(AdvComboBox1->Text());
        }
    }

    for (qsizetype line = 1; line < count; ++line) {
        for (const auto &[setting, value] : settingsOf(lines[line]))
            setting->load(*this, value);
    }

    for (qsizetype line = 1; line < count; ++line) {
        for (int instrument = 1; instrument <= traceLineCount(n_instr); ++instrument) {
            if (const std::optional<QString> path = config_reader::traceValue(lines[line], instrument))
                Com_Grid->SetCells(1, instrument, *path);
        }
    }
}
