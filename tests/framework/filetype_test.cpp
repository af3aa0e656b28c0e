/*
 * Table-driven test of FileType::filterText: each case gives a display name and an extension list
 * and expects the name followed by the extensions as wildcard patterns in parentheses.
 */
#include "framework/filetype.h"

#include <gtest/gtest.h>

namespace {

TEST(FileType, FilterTextNamesTheTypeAndItsPatterns)
{
    const struct {
        const char* displayName;
        const char* extensions;
        const char* filter;
    } cases[] = {
        {"Untitled", ".bin", "Untitled (*.bin)"},
        {"Sound", ".bin;.dat", "Sound (*.bin *.dat)"},
        {"Sound", "bin", "Sound (*.bin)"},
        {"Anything", "", "Anything (*)"},
    };
    for (const auto& testCase : cases) {
        // A fresh FileType per case, so no field carries over between cases; an empty list must
        // give the catch-all pattern, and a missing leading dot is supplied.
        fw::FileType type;
        type.displayName = testCase.displayName;
        type.extensions = testCase.extensions;
        EXPECT_EQ(type.filterText(), testCase.filter);
    }
}

} // namespace
