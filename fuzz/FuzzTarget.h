#pragma once

#include <QtGlobal>

// What every fuzz target does before its first input, from its LLVMFuzzerInitialize: it makes
// the application object that the readers run under in the program, and sets libFuzzer's
// longest input to the most that the target's reader accepts, so that large and deeply nested
// inputs are fuzzed too. A -max_len given on the command line still decides, since libFuzzer
// takes the last of a flag given twice.
namespace FuzzTarget {

int Initialise(int* argc, char*** argv, qint64 largestInput);

// The largest input given to Initialise; the corpus replay holds its files to it.
qint64 LargestInput();

}  // namespace FuzzTarget
