// The decisions of the once-a-second folder checks as plain functions: the colour rules for one
// text, and the validity flag read from the colours of the instrument rows and GridDest.
#pragma once

#include "platform/colors.h"

#include <QString>
#include <functional>
#include <optional>

constexpr TColor folderGreen = clGreen;
constexpr TColor folderYellow = clYellow;
constexpr TColor folderRed = clRed;

struct FolderTests {
    std::function<bool(const QString &)> exists;
    std::function<bool(const QString &)> writable;
};

// Three rules in turn (green, yellow, red), each reading the text afresh for every test it
// makes and stopping at its first failed condition. A text naming no folder whose probe still
// succeeds paints nothing; a file system that changes between two tests may paint more than
// once, and the last colour stands.
void applyFolderStatus(const std::function<QString()> &text, const std::function<void(TColor)> &paint,
                       const FolderTests &tests);

// The validity flag for this instrument count, or nothing for a count other than 1, 2 or 3
// (the flag is then kept). Rows 1 to count and then GridDest must all be exactly green; the
// colours are read in that order and reading stops at the first that is not.
std::optional<bool> folderValidity(int count, const std::function<TColor(int row)> &rowColour,
                                   const std::function<TColor()> &gridDestColour);
