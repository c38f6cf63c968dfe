// Another running copy of the program, as far as the high-score table goes: it loads the store
// from the folders it is given and says "loaded"; at a line on standard input it adds the score
// to its table, writes the table as a new high score does and saves the store as at quit, and
// says "saved".
// Usage: high_score_writer <user folder> <all-users folder> <score> <name>
#include "common/CorePreferences.h"
#include "game/LocalPreferences.h"
#include "platform/PreferenceBackend.h"
#include "game/HighScoreTable.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    PreferenceBackend::UseFolders(args[1], args[2]);
    CorePreferences::Load();
    std::printf("loaded\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    HighScoreTable::AddEntry(LocalPreferences::HighScores(), args[4], args[3].toInt());
    LocalPreferences::SaveLocalPreferences();
    CorePreferences::Save();
    std::printf("saved\n");
    return 0;
}
