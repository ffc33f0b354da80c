// The three built-in instructions texts and the choice among them by the language item.
#pragma once

#include <QStringView>
#include <iterator>

// Three lines joined by CR LF, no break after the last; accented letters precomposed.
inline constexpr char16_t InstructionsEnglish[] =
    u" !!! Run this applicatin on destination machine and disk !!!\r\n"
    u" Need to be on local network and same as Vision instruments.\r\n"
    u" Vision need to be configured to produce \"Carrowmede\" trace files (.tra)";

inline constexpr char16_t InstructionsFrench[] =
    u"!!! Ex\u00e9cutez cette application sur la machine et le disque de destination !!!\r\n"
    u"Doit \u00eatre sur le r\u00e9seau local et identique aux instruments Vision.\r\n"
    u"Vision doit \u00eatre configur\u00e9 pour produire des fichiers \"Carrowmede\" (.tra).";

inline constexpr char16_t InstructionsDutch[] =
    u"!!! Voer deze applicatie uit op de doelmachine en -schijf !!! \r\n"
    u" Moet zich op hetzelfde lokale netwerk bevinden als de Vision-instrumenten.\r\n"
    u" Vision moet geconfigureerd zijn om \"Carrowmede\" tracebestanden te produceren.";

static_assert(std::size(InstructionsEnglish) - 1 == 196);
static_assert(std::size(InstructionsFrench) - 1 == 221);
static_assert(std::size(InstructionsDutch) - 1 == 219);

// French for item 1, Dutch for item 2, English for anything else (no choice yet included).
constexpr QStringView InstructionsText(int languageIndex)
{
    if (languageIndex == 1)
        return QStringView(InstructionsFrench, std::size(InstructionsFrench) - 1);
    if (languageIndex == 2)
        return QStringView(InstructionsDutch, std::size(InstructionsDutch) - 1);
    return QStringView(InstructionsEnglish, std::size(InstructionsEnglish) - 1);
}
