/*
 * Compares the resource inventory with the resources folder in both directions: each listed name
 * must exist and be readable, and each item in the folder must be listed. Both tests take the
 * names from InventoryLines, which reads through ReadWholeFile. That reader has external linkage,
 * unlike the helper, because other test files call it through the shared header. A separate test
 * checks the release notes page.
 */
#include "ResourceFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

// A file that can't be opened gives the same empty array as an empty file, so callers must check
// the result.
QByteArray ReadWholeFile(const fs::path& file)
{
    QFile f(QString::fromStdString(file.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {

QStringList InventoryLines()
{
    const QString text = QString::fromUtf8(ReadWholeFile(ResourcesFolder() / "ResourceInventory.txt"));
    QStringList lines;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (!line.isEmpty())
            lines << line;
    return lines;
}

}  // namespace

TEST(ResourceInventory, EveryListedNameIsAReadableItemDirectlyInResources)
{
    const QStringList lines = InventoryLines();
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(line.contains(QLatin1Char('/')));  // start-up looks each name up as a child
        const fs::path item = ResourcesFolder() / line.toStdString();
        EXPECT_TRUE(fs::exists(item));
        EXPECT_EQ(::access(item.c_str(), R_OK), 0);
    }
    // The set drops repeats: three lines with one name twice give 2 against 3.
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), lines.size()) << "a name is listed twice";
}

TEST(ResourceInventory, EveryShippedItemIsListed)
{
    const QStringList lines = InventoryLines();
    const QSet<QString> listed(lines.begin(), lines.end());
    int items = 0;
    for (const auto& entry : fs::directory_iterator(ResourcesFolder())) {
        const QString name = QString::fromStdString(entry.path().filename().string());
        EXPECT_TRUE(listed.contains(name)) << name.toStdString() << " ships but is not in the inventory";
        ++items;
    }
    // With every item found in the list, equal counts also rule out extra or repeated lines.
    EXPECT_EQ(items, lines.size());
    for (const char* required : {"Sounds", "Music", "HTML", "levels.dvx"})
        EXPECT_TRUE(listed.contains(QString::fromLatin1(required))) << required;
}

TEST(ReleaseNotes, ArePresentAsAnHtmlPage)
{
    const QByteArray page = ReadWholeFile(ResourcesFolder() / "HTML" / "releasenotes.html");
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(page.contains("<title>"));
    EXPECT_TRUE(page.contains("</html>"));
}
