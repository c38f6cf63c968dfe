#include "app/ProgramEntry.h"

int main(int argc, char** argv)
{
    return ProgramEntry::Main(argc, argv);
}
