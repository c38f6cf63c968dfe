#include "FuzzTarget.h"

#include <QCoreApplication>
#include <string>
#include <vector>

namespace FuzzTarget {
namespace {

qint64 gLargestInput = 0;

// The arguments that libFuzzer reads once Initialise returns; they live as long as the process.
std::vector<std::string> gArguments;
std::vector<char*> gArgumentPointers;

void InsertLargestInput(int* argc, char*** argv, qint64 largestInput)
{
    gArguments.assign(*argv, *argv + *argc);
    gArguments.insert(gArguments.begin() + 1, "-max_len=" + std::to_string(largestInput));
    for (std::string& argument : gArguments)
        gArgumentPointers.push_back(argument.data());
    gArgumentPointers.push_back(nullptr);
    *argc = static_cast<int>(gArguments.size());
    *argv = gArgumentPointers.data();
}

}  // namespace

int Initialise(int* argc, char*** argv, qint64 largestInput)
{
    gLargestInput = largestInput;
    // The application keeps a reference to its argument count; it is given one of its own, so
    // that libFuzzer's arguments stay libFuzzer's. It lives until the process ends (libFuzzer
    // ends it by exit()), and is not destroyed among the statics Qt destroys then.
    static int applicationArgc = 1;
    static char* applicationArgv[] = {(*argv)[0], nullptr};
    static QCoreApplication* const application = new QCoreApplication(applicationArgc, applicationArgv);
    (void)application;
    InsertLargestInput(argc, argv, largestInput);
    return 0;
}

qint64 LargestInput()
{
    return gLargestInput;
}

}  // namespace FuzzTarget
