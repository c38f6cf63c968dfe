// Runs every file of the given folders (or the given files) through the fuzz target once: the
// corpus replay that the test suite runs through the real readers, without libFuzzer.
#include "FuzzTarget.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// False for a file larger than the reader accepts: it would replay an input the program never
// gives the reader, and libFuzzer would cut it short.
bool Replay(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (static_cast<qint64>(bytes.size()) > FuzzTarget::LargestInput()) {
        std::cerr << file << " holds " << bytes.size() << " bytes, more than the " << FuzzTarget::LargestInput()
                  << " its reader accepts\n";
        return false;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

std::vector<std::filesystem::path> Inputs(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (!std::filesystem::is_directory(path)) {
            inputs.push_back(path);
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    }
    return inputs;
}

}  // namespace

int main(int argc, char** argv)
{
    // The target's own start, as libFuzzer makes it, with none of the replay's arguments.
    int targetArgc = 1;
    char* targetArguments[] = {argv[0], nullptr};
    char** targetArgv = targetArguments;
    LLVMFuzzerInitialize(&targetArgc, &targetArgv);

    const std::vector<std::filesystem::path> inputs = Inputs(argc, argv);
    bool allReplayed = !inputs.empty();
    for (const std::filesystem::path& input : inputs)
        allReplayed = Replay(input) && allReplayed;
    std::cout << "replayed " << inputs.size() << " inputs\n";
    return allReplayed ? 0 : 1;
}
