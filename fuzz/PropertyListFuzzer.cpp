// Feeds arbitrary bytes through the property-list reader the way the preference store reads its
// files: nothing may crash, hang or touch memory it does not own, and whatever could be read
// writes back into a document that reads whole and gives the same value.
#include "FuzzTarget.h"
#include "platform/PropertyListFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The preference store reads a file up to this size.
    return FuzzTarget::Initialise(argc, argv, PropertyListFile::kLargestFile);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PropertyListFile::ParseResult parsed = PropertyListFile::Parse(bytes);
    if (parsed.value.IsNil())
        return 0;
    const PropertyListFile::ParseResult again = PropertyListFile::Parse(PropertyListFile::Serialize(parsed.value));
    if (!again.complete || again.value != parsed.value)
        std::abort();
    return 0;
}
