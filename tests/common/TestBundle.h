#pragma once

#include "support/TempDir.h"

#include <QColor>
#include <QString>

// A program bundle of its own for one test: the program looks for its shipped files in its
// Resources folder while the object lives.
class TestBundle {
public:
    TestBundle();
    ~TestBundle();

    // Writes a picture file of one colour into the Resources folder.
    void WritePicture(const QString& fileName, int width, int height, const QColor& colour) const;
    // Writes the bundle's settings file with one string setting.
    void WriteSetting(const QString& key, const QString& value) const;

    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
};
