#include "platform/PreferenceBackend.h"
#include "platform/PropertyListFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using Domain = PreferenceBackend::Domain;
using V = PropertyListValue;

struct Folders {
    TempDir dir;
    QString user = QString::fromStdString((dir.Path() / "user").string());
    QString all = QString::fromStdString((dir.Path() / "all").string());
};

// The user's file was copied aside once, as it was before it was replaced.
void ExpectOneCopyOf(const Folders& f, const QByteArray& original)
{
    const QStringList copies = QDir(f.user).entryList({"*.unreadable-*"});
    ASSERT_EQ(copies.size(), 1);
    QFile copy(f.user + "/" + copies[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original);
}

TEST(PreferenceBackend, DomainsAreSeparateFilesNamedAfterTheProgram)
{
    Folders f;
    PreferenceBackend backend(f.user, f.all);
    EXPECT_EQ(backend.FilePath(Domain::CurrentUser), f.user + "/com.pelmar.tolvane.plist");
    EXPECT_EQ(backend.FilePath(Domain::AllUsers), f.all + "/com.pelmar.tolvane.plist");
    backend.SetValue("k", V::FromString("mine"), Domain::CurrentUser);
    backend.SetValue("k", V::FromString("shared"), Domain::AllUsers);
    ASSERT_TRUE(backend.Synchronize(Domain::CurrentUser));
    ASSERT_TRUE(backend.Synchronize(Domain::AllUsers));
    PreferenceBackend other(f.user, f.all);
    EXPECT_EQ(other.CopyValue("k", Domain::CurrentUser).StringValue(), "mine");
    EXPECT_EQ(other.CopyValue("k", Domain::AllUsers).StringValue(), "shared");
}

TEST(PreferenceBackend, SynchronizeMergesWhatAnotherWriterStored)
{
    Folders f;
    PreferenceBackend first(f.user, f.all);
    PreferenceBackend second(f.user, f.all);
    first.SetValue("a", V::FromInteger(1), Domain::CurrentUser);
    first.SetValue("gone", V::FromInteger(0), Domain::CurrentUser);
    ASSERT_TRUE(first.Synchronize(Domain::CurrentUser));
    // The second writer loaded nothing before the first wrote; its change must not undo "a".
    second.SetValue("b", V::FromInteger(2), Domain::CurrentUser);
    second.SetValue("gone", V(), Domain::CurrentUser);
    ASSERT_TRUE(second.Synchronize(Domain::CurrentUser));
    EXPECT_EQ(second.CopyValue("a", Domain::CurrentUser), V::FromInteger(1));
    ASSERT_TRUE(first.Synchronize(Domain::CurrentUser));
    EXPECT_EQ(first.CopyValue("b", Domain::CurrentUser), V::FromInteger(2));
    EXPECT_TRUE(first.CopyValue("gone", Domain::CurrentUser).IsNil());
}

TEST(PreferenceBackend, FailedWritesStayPendingUntilTheyCanBeWritten)
{
    Folders f;
    f.dir.WriteFile("user", "a file where the folder belongs");
    PreferenceBackend backend(f.user, f.all);
    backend.SetValue("k", V::FromBoolean(true), Domain::CurrentUser);
    EXPECT_FALSE(backend.Synchronize(Domain::CurrentUser));
    EXPECT_TRUE(backend.LastError().contains(f.user));
    EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser), V::FromBoolean(true));
    QFile::remove(f.user);
    EXPECT_TRUE(backend.Synchronize(Domain::CurrentUser));
    EXPECT_EQ(PreferenceBackend(f.user, f.all).CopyValue("k", Domain::CurrentUser), V::FromBoolean(true));
    backend.SetValue("k", V::FromBoolean(false), Domain::CurrentUser);
    backend.Discard(Domain::CurrentUser);
    EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser), V::FromBoolean(true));
}

TEST(PreferenceBackend, DamageIsReportedOnceAndTheFileCopiedBeforeItIsReplaced)
{
    Folders f;
    const QByteArray damaged = "<plist><dict><key>k</key><string>v</string><key>x</key><integ";
    f.dir.WriteFile("user/com.pelmar.tolvane.plist", damaged);
    LogCapture log;
    PreferenceBackend backend(f.user, f.all);
    EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser).StringValue(), "v");
    EXPECT_TRUE(backend.Synchronize(Domain::CurrentUser));
    EXPECT_TRUE(backend.Synchronize(Domain::CurrentUser));
    EXPECT_EQ(log.Lines().size(), 1) << log.Lines().join('\n').toStdString();
    EXPECT_TRUE(QDir(f.user).entryList({"*.unreadable-*"}).isEmpty());

    backend.SetValue("y", V::FromInteger(3), Domain::CurrentUser);
    ASSERT_TRUE(backend.Synchronize(Domain::CurrentUser));
    ExpectOneCopyOf(f, damaged);
    const auto reread = PropertyListFile::Read(backend.FilePath(Domain::CurrentUser));
    EXPECT_TRUE(reread.parsed.complete);
    EXPECT_EQ(reread.parsed.value.ValueFor("k").StringValue(), "v");
    EXPECT_EQ(reread.parsed.value.ValueFor("y"), V::FromInteger(3));
}

TEST(PreferenceBackend, ADeeplyNestedFileIsDamageWhoseRewriteStaysSmall)
{
    Folders f;
    QByteArray nested;
    for (int i = 0; i < 10'000; ++i)
        nested += "<array>";
    for (int i = 0; i < 10'000; ++i)
        nested += "</array>";
    const QByteArray original =
        "<plist><dict><key>k</key><string>v</string><key>deep</key>" + nested + "</dict></plist>";
    f.dir.WriteFile("user/com.pelmar.tolvane.plist", original);
    LogCapture log;
    PreferenceBackend backend(f.user, f.all);
    EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser).StringValue(), "v");
    EXPECT_TRUE(log.Contains("nested deeper")) << log.Lines().join('\n').toStdString();

    backend.SetValue("y", V::FromInteger(3), Domain::CurrentUser);
    ASSERT_TRUE(backend.Synchronize(Domain::CurrentUser));
    ExpectOneCopyOf(f, original);
    EXPECT_LT(QFileInfo(backend.FilePath(Domain::CurrentUser)).size(), original.size());
    const auto reread = PropertyListFile::Read(backend.FilePath(Domain::CurrentUser));
    EXPECT_TRUE(reread.parsed.complete);
    EXPECT_EQ(reread.parsed.value.ValueFor("y"), V::FromInteger(3));
}

}  // namespace
