#pragma once

#include <QString>

// The program's file types: level-set files.
namespace FileTypes {

struct FileType {
    QString Name;
    QString Extensions;  // with the leading point: ".dvx"
    QString MacType;
    QString MacCreator;

    // The filter a file dialog shows: "XML Level File (*.dvx)".
    QString DialogFilter() const;
    // Whether a file name carries this type's extension (letter case aside).
    bool Matches(const QString& fileName) const;
};

// Builds the level file type; run once as the program starts.
void Initialize();

// The level file type: "XML Level File", ".dvx".
const FileType& XMLLevelFile();

}  // namespace FileTypes
