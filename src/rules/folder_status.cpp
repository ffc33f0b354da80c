// The state rules and the validity flag of the folder checks.
#include "rules/folder_status.h"

void applyFolderStatus(const std::function<QString()> &text, const std::function<void(FolderState)> &show,
                       const FolderTests &tests)
{
    if (tests.exists(text()) && tests.writable(text()))
        show(FolderState::Writable);
    if (tests.exists(text()) && !tests.writable(text()))
        show(FolderState::NotWritable);
    if (!tests.exists(text()) && !tests.writable(text()))
        show(FolderState::Missing);
}

std::optional<bool> folderValidity(int count, const std::function<bool(int row)> &rowShowsWritable,
                                   const std::function<bool()> &gridDestShowsWritable)
{
    // A count of 0 or 4 returns here before any row or GridDest is asked.
    if (count < 1 || count > 3)
        return std::nullopt;
    // With count 2, rows 1 and 2 are asked and row 3 never is.
    for (int row = 1; row <= count; ++row)
        if (!rowShowsWritable(row))
            return false;
    // Reached only when every asked row shows Writable, so GridDest alone decides the flag.
    return gridDestShowsWritable();
}
