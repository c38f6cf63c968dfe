// The shipped program holds none of the tests' stand-ins: no symbol of a class that the tests'
// support library declares (a recorder of messages, a scripted file panel, a clock moved by hand).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSupport = std::filesystem::path(TOLVANE_SOURCE_DIR) / "tests" / "support";

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// "class Name" or "class Name final : public Base {" at the start of a line; a declaration
// ahead ("class Name;") defines nothing.
std::vector<std::string> ClassesDeclaredIn(const std::filesystem::path& header)
{
    std::vector<std::string> names;
    std::ifstream in(header);
    std::string line;
    while (std::getline(in, line)) {
        for (const std::string keyword : {"class ", "struct "}) {
            if (line.rfind(keyword, 0) != 0 || line.back() == ';')
                continue;
            std::size_t end = keyword.size();
            while (end < line.size() && IsNameCharacter(line[end]))
                ++end;
            if (end > keyword.size())
                names.push_back(line.substr(keyword.size(), end - keyword.size()));
        }
    }
    return names;
}

std::vector<std::string> SupportClasses()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kSupport))
        if (entry.path().extension() == ".h")
            for (const std::string& name : ClassesDeclaredIn(entry.path()))
                names.push_back(name);
    return names;
}

std::vector<std::string> ProgramSymbols()
{
    std::vector<std::string> symbols;
    const std::string command = "nm -C --defined-only '" + std::string(TOLVANE_PROGRAM_PATH) + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return symbols;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe.get()))
        symbols.emplace_back(buffer);
    return symbols;
}

// "Name::" or "for Name" (a class's table, its type's name) as a whole name in a symbol.
bool NamesClass(const std::string& symbol, const std::string& name)
{
    for (std::size_t at = symbol.find(name); at != std::string::npos; at = symbol.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        const bool startsName = at == 0 || !IsNameCharacter(symbol[at - 1]);
        const bool member = symbol.compare(end, 2, "::") == 0;
        const bool described = at >= 4 && symbol.compare(at - 4, 4, "for ") == 0 &&
                               (end == symbol.size() || !IsNameCharacter(symbol[end]));
        if (startsName && (member || described))
            return true;
    }
    return false;
}

}  // namespace

TEST(ProgramSymbols, TheProgramHoldsNoClassOfTheTestSupport)
{
    const std::vector<std::string> classes = SupportClasses();
    ASSERT_GT(classes.size(), 10u) << "the test support's classes were not found in " << kSupport;
    const std::vector<std::string> symbols = ProgramSymbols();
    ASSERT_GT(symbols.size(), 1000u) << "nm could not read " << TOLVANE_PROGRAM_PATH;
    for (const std::string& name : classes)
        for (const std::string& symbol : symbols)
            EXPECT_FALSE(NamesClass(symbol, name)) << name << " in the program: " << symbol;
}

TEST(ProgramSymbols, AClassIsFoundOnlyAsAWholeName)
{
    EXPECT_TRUE(NamesClass("0000 T ManualClock::Microseconds() const\n", "ManualClock"));
    EXPECT_TRUE(NamesClass("0000 V vtable for ManualClock\n", "ManualClock"));
    EXPECT_FALSE(NamesClass("0000 T NoManualClock::Ticks()\n", "ManualClock"));
    EXPECT_FALSE(NamesClass("0000 T ManualClocks::Ticks()\n", "ManualClock"));
    EXPECT_FALSE(NamesClass("0000 V vtable for ManualClocks\n", "ManualClock"));
}
