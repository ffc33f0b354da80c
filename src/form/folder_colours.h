// The colours the folder checks paint: green, yellow and red for the three folder states.
#pragma once

#include "platform/colors.h"
#include "rules/folder_status.h"

constexpr TColor folderGreen = clGreen;
constexpr TColor folderYellow = clYellow;
constexpr TColor folderRed = clRed;

constexpr TColor folderColour(FolderState state)
{
    switch (state) {
    case FolderState::Writable: return folderGreen;
    case FolderState::NotWritable: return folderYellow;
    case FolderState::Missing: break;
    }
    return folderRed;
}

// Only exactly green counts towards the validity flag: a cell never coloured, the window
// colour or a near green do not.
constexpr bool showsWritable(TColor colour)
{
    return colour == folderGreen;
}
