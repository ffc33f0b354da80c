// The decisions of the once-a-second folder checks as plain functions: the state shown for one
// text, and the validity flag read from what the instrument rows and GridDest show.
#pragma once

#include <QString>
#include <functional>
#include <optional>

// What a checked text is shown as; the window gives each state its colour.
enum class FolderState {
    Writable, // an existing folder in which a file can be created
    NotWritable, // an existing folder in which none can
    Missing, // no folder, and no file can be created there either
};

struct FolderTests {
    std::function<bool(const QString &)> exists;
    std::function<bool(const QString &)> writable;
};

// Three rules in turn (writable, not writable, missing), each reading the text afresh for
// every test it makes and stopping at its first failed condition. A text naming no folder whose
// probe still succeeds shows nothing new; a file system that changes between two tests may show
// more than once, and the last state stands.
void applyFolderStatus(const std::function<QString()> &text, const std::function<void(FolderState)> &show,
                       const FolderTests &tests);

// The validity flag for this instrument count, or nothing for a count other than 1, 2 or 3
// (the flag is then kept). Rows 1 to count and then GridDest must all show Writable; they are
// asked in that order and asking stops at the first that does not.
std::optional<bool> folderValidity(int count, const std::function<bool(int row)> &rowShowsWritable,
                                   const std::function<bool()> &gridDestShowsWritable);
