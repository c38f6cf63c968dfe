/*
 * Two tables set inputs against the exact texts that FormatFileSize and RetrieveFolderItemErrMsg
 * must return, so a change in wording, rounding or separators shows up as a failure. Neither test
 * touches a file.
 */
#include "files/FileMessages.h"

#include <gtest/gtest.h>

using namespace FolderItemExtension;

// Mode 0 picks the unit by powers of 1000 and the other modes fix it, with 3, 5, 7 and 9 dividing
// by powers of 1024: 1,572,864 / 1,048,576 gives 1.5 MiB. Kilobytes are shown whole, so 2500
// becomes 3 KB, and from megabytes up there is one decimal. A size of -1 gives dashes, while -2048
// just loses its sign. Modes outside 0 to 9 give an empty text.
TEST(FileMessages, FileSizesInEveryMode)
{
    const struct {
        double bytes;
        int mode;
        const char* expected;
    } cases[] = {
        {1, 0, "1 byte"},
        {0, 0, "0 bytes"},
        {999, 0, "999 bytes"},
        {1000, 0, "1 KB"},
        {999'999, 0, "1,000 KB"},  // the unit is chosen before rounding
        {1'234'567, 0, "1.2 MB"},
        {50'000'001, 0, "50.0 MB"},
        {999'999'999, 0, "1,000.0 MB"},
        {1e9, 0, "1.0 GB"},
        {2e15, 0, "2,000.0 TB"},
        {-1, 3, "--"},
        {-1, 0, "--"},
        {-2048, 0, "2 KB"},
        {1, 1, "1 byte"},
        {2, 1, "2 bytes"},
        {1'234'567, 1, "1,234,567 bytes"},
        {2500, 2, "3 KB"},
        {2048, 3, "2 KiB"},
        {1'500'000, 4, "1.5 MB"},
        {1'572'864, 5, "1.5 MiB"},
        {2.5e9, 6, "2.5 GB"},
        {1'073'741'824, 7, "1.0 GiB"},
        {3e12, 8, "3.0 TB"},
        {1'099'511'627'776, 9, "1.0 TiB"},
        {5, 10, ""},
        {5, -2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFileSize(c.bytes, c.mode), c.expected) << c.bytes << " mode " << c.mode;
}

TEST(FileMessages, ErrorTextsForEveryCode)
{
    // A null second text marks a code without an explanation.
    const struct {
        int code;
        const char* first;
        const char* second;
    } cases[] = {
        {-5000, "Access denied (-5000).", "The current user does not have the applicable permissions to the file."},
        {-33, "Directory is full (Code -33).", "The destination directory was full."},
        {-34, "No space left on disk (Code -34).", "The destination disk was full."},
        {100, "DestDoesNotExistError (Code 100).", "Destination does not exist. CopyFileTo or MoveFileTo."},
        {101, "FileNotFound (Code 101).", "The file was not found."},
        {102, "AccessDenied (Code 102).", "Access was denied."},
        {103, "NotEnoughMemory (Code 103).", "The system has run out of available memory."},
        {104, "FileInUse (Code 104).", "The file is in use."},
        {105, "InvalidName (Code 105).", "Invalid name specified."},
        {-43, "Unknown File System Error (Code -43).", nullptr},
        {0, "Unknown File System Error (Code 0).", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RetrieveFolderItemErrMsg(c.code, true), c.first);
        // The full message is the short one, a blank line and the explanation. Codes without an
        // explanation give the same text either way.
        const QString full = c.second ? QString(c.first) + "\n\n" + c.second : QString(c.first);
        EXPECT_EQ(RetrieveFolderItemErrMsg(c.code, false), full);
    }
}
