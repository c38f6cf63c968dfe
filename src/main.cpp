/*
 * Starts the program, handing its entry point the speech function to use.
 */
#include "app/ProgramEntry.h"
#include "controls/SystemSpeechEngine.h"

int main(int argc, char** argv)
{
    return ProgramEntry::Main(argc, argv, &SystemSpeechEngine::Speak);
}
