// The settings of "config.ini" under "[Main]": each key with the control it fills when loaded and
// the line it composes. The loading (load_config.cpp) and the composing (compose.cpp) both read
// the one table in config_settings.cpp; the count and trace lines have passes of their own.
#pragma once

#include "rules/config_reader.h"

#include <QString>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class TForm1;

struct ConfigSetting {
    config_reader::KeyRule rule;
    // Applies a loaded value (empty for a key that only selects or ticks); null for a key that is
    // composed but never read back.
    void (*load)(TForm1 &form, const QString &value);
    // The line below "[Main]" that composes it, counted from 1; several settings may share one,
    // and at most one of them gives text.
    int composedLine;
    // What follows the key in the composed line, or nothing when the line is left out.
    std::optional<QString> (*compose)(const TForm1 &form);
};

// The line composed by the language line routine (Button2Click) rather than in place.
constexpr int languageLine = 8;

// Every setting, in the order the loading tests a line for them.
std::span<const ConfigSetting> configSettings();

// The last composed line below "[Main]".
int lastComposedLine();

// The settings the line carries, in the order they are applied, each with its value.
std::vector<std::pair<const ConfigSetting *, QString>> settingsOf(const QString &line);
