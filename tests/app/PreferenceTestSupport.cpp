/*
 * Switches the process-wide preference backend to a "user" and an "all" folder for the lifetime of
 * one object, and back to the default folders afterwards. Construction leaves the store unloaded,
 * so a test writes its files first and then calls CorePreferences::Load itself. The file helpers
 * ask a backend for the paths, so they write exactly where the store will look.
 */
#include "PreferenceTestSupport.h"

#include "common/CorePreferences.h"
#include "platform/PreferenceBackend.h"

#include <QFile>

PreferenceFolders::PreferenceFolders() : PreferenceFolders(std::filesystem::path()) {}

// An empty base selects the temporary folder. dir_ has to stay declared before base_, which is
// initialised from its path.
PreferenceFolders::PreferenceFolders(const std::filesystem::path& base) : base_(base.empty() ? dir_.Path() : base)
{
    std::filesystem::create_directories(base_ / "user");
    std::filesystem::create_directories(base_ / "all");
    PreferenceBackend::UseFolders(UserFolder(), AllUsersFolder());
    CorePreferences::Unload();
}

PreferenceFolders::~PreferenceFolders()
{
    // The recorder is a member and outlives this body, so it is still there during the unload.
    CorePreferences::Unload();
    PreferenceBackend::UseFolders(PreferenceBackend::DefaultUserFolder(), PreferenceBackend::DefaultAllUsersFolder());
}

QStringList PreferenceFolders::Messages() const
{
    QStringList texts;
    for (const MessageRecorder::Message& message : messages_.Messages())
        texts.append(message.Description.isEmpty() ? message.Header
                                                   : message.Header + QStringLiteral("\n\n") + message.Description);
    return texts;
}

QString PreferenceFolders::UserFolder() const
{
    return QString::fromStdString((base_ / "user").string());
}

QString PreferenceFolders::AllUsersFolder() const
{
    return QString::fromStdString((base_ / "all").string());
}

QString PreferenceFolders::UserFile() const
{
    // A short-lived backend works out the path, leaving the shared one alone.
    return PreferenceBackend(UserFolder(), AllUsersFolder()).FilePath(PreferenceBackend::Domain::CurrentUser);
}

QString PreferenceFolders::AllUsersFile() const
{
    return PreferenceBackend(UserFolder(), AllUsersFolder()).FilePath(PreferenceBackend::Domain::AllUsers);
}

namespace {
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Opening for writing empties an existing file, so the bytes replace its content.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}
}  // namespace

// Takes the whole file, not just a dictionary body, so a test can also store malformed content;
// PlistWith supplies the frame.
void PreferenceFolders::WriteUserFile(const QByteArray& bytes) const
{
    WriteBytes(UserFile(), bytes);
}

void PreferenceFolders::WriteAllUsersFile(const QByteArray& bytes) const
{
    WriteBytes(AllUsersFile(), bytes);
}

QByteArray PreferenceFolders::PlistWith(const QByteArray& dictBody)
{
    // The body goes in unescaped and has to be XML already; an empty one gives an empty
    // dictionary.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + dictBody + "</dict>\n</plist>\n";
}
