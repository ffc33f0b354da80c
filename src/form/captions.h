// The window's translated captions: each key of the translation table with the control whose
// text it sets and how. The language choice, its tests and scripts/check-traduction.py all
// read the one table in captions.cpp.
#pragma once

#include <QString>
#include <QStringView>
#include <span>

class TForm1;

struct TranslatedCaption {
    QStringView key;
    void (*set)(TForm1 &form, const QString &text);
    // The status label takes its text from the row StatusTextRow gives, not from its key's row.
    bool fromStatusRow = false;
};

// Every key the table may hold, in the order they are tested.
std::span<const TranslatedCaption> translatedCaptions();

// The caption a key names: the whole text compared exactly, case included; null otherwise.
const TranslatedCaption *findCaption(QStringView key);
