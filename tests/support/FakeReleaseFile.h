#pragma once

#include "support/TempDir.h"

#include <QByteArray>
#include <QString>

// While it lives, the program reads the running system's name and version from a release file
// of the test's own with the given text (or from a path that names no file at all).
class FakeReleaseFile {
public:
    explicit FakeReleaseFile(const QByteArray& text);
    // A release file that cannot be read.
    static FakeReleaseFile Missing();
    ~FakeReleaseFile();
    FakeReleaseFile(const FakeReleaseFile&) = delete;
    FakeReleaseFile& operator=(const FakeReleaseFile&) = delete;
    FakeReleaseFile(FakeReleaseFile&&) = delete;

private:
    struct MissingFile {};
    explicit FakeReleaseFile(MissingFile);
    void Install(const QString& path);

    TempDir folder_;
    QString before_;
};
