// The shared corpus of real workbooks lies beside the checkout; tests that read it skip where
// it is absent rather than fail.
#pragma once

#include <filesystem>
#include <string>

inline std::string corpusPath(const std::string &relative)
{
    return std::string(BRIM_SHARED_DIR) + "/xls-corpus/" + relative;
}

#define SKIP_WITHOUT_CORPUS_FILE(path)                                                                  \
    if (!std::filesystem::exists(path))                                                                 \
    GTEST_SKIP() << "no corpus file at " << (path)
