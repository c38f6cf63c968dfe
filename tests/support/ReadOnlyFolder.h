#pragma once

#include <QString>
#include <string>

// Makes a folder read-only while it lives: a read-only mount of it when the tests run as root
// (whom permissions do not stop), its permissions otherwise.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Applied() const;

private:
    std::string path_;
    bool mounted_ = false;
};
