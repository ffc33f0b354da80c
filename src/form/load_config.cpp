// Loading an existing "config.ini" into the controls at start-up: three passes over the lines
// below the first, each with its own index, since the handlers they run loop on their own.
#include "form/Unit1.h"

#include "os/readfile.h"
#include "os/strtoint.h"
#include "platform/caption.h"
#include "rules/config_file.h"
#include "rules/config_reader.h"
#include "rules/config_text.h"

namespace {

using config_reader::Setting;

void applySetting(TForm1 &form, const config_reader::SettingHit &hit)
{
    switch (hit.setting) {
    case Setting::AutoresNo:
        form.RadioGroup1->SetItemIndex(0);
        break;
    case Setting::AutoresYes:
        form.RadioGroup1->SetItemIndex(1);
        break;
    case Setting::AutoresBoth:
        form.RadioGroup1->SetItemIndex(2);
        break;
    case Setting::Prefix:
        form.Prefix_edit->SetText(hit.value);
        break;
    case Setting::Extension:
        form.extention_edit->SetText(hit.value);
        break;
    case Setting::Cycle:
        form.Cycle->SetText(hit.value);
        break;
    case Setting::Source:
        form.Source->SetText(hit.value);
        break;
    case Setting::DatSource:
        form.DAT_Source->SetText(hit.value);
        break;
    case Setting::GridDest:
        form.GridDest->SetText(hit.value);
        break;
    case Setting::ResolvDest:
        form.ResolvDest->SetText(hit.value);
        break;
    case Setting::InfoToLis:
        form.InfoToLis_Edit->SetText(hit.value);
        break;
    case Setting::InfoToLisTick:
        form.CheckBox1->setChecked(true);
        break;
    case Setting::InfoToLisPrefix:
        form.InfoToLISPrefix_Edit->SetText(hit.value);
        break;
    // A different item runs the language choice here, before the line's next setting.
    case Setting::LanguageUk:
        form.RG_langue->SetItemIndex(0);
        break;
    case Setting::LanguageFr:
        form.RG_langue->SetItemIndex(1);
        break;
    case Setting::LanguageNl:
        form.RG_langue->SetItemIndex(2);
        break;
    }
}

} // namespace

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
        for (const config_reader::SettingHit &hit : config_reader::settingsOf(lines[line]))
            applySetting(*this, hit);
    }

    for (qsizetype line = 1; line < count; ++line) {
        for (int instrument = 1; instrument <= traceLineCount(n_instr); ++instrument) {
            if (const std::optional<QString> path = config_reader::traceValue(lines[line], instrument))
                Com_Grid->SetCells(1, instrument, *path);
        }
    }
}
