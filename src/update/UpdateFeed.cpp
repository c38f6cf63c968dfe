/*
 * Reads the XML of the update feed and judges its version against the running one. Read notes in
 * Result how far it got and fills in the version, the address and the notes only for ProductFound.
 * StatusMessage therefore looks at Result before it compares versions, and
 * PelmarUpdates::ParsePage does the same before it offers an update. ReleaseNotesPage makes the
 * notes into an HTML page.
 */
#include "update/UpdateFeed.h"

#include "files/XMLData.h"
#include "files/XMLExtension.h"
#include "update/CompareVersions.h"

UpdateFeed UpdateFeed::Read(const QByteArray& content)
{
    UpdateFeed feed;
    // When no root is found, Result is left at its initial value, which StatusMessage and
    // ParsePage then go by.
    const XMLData root = XMLExtension::LoadXMLStr(content, false);
    if (!root.Exists())
        return feed;
    const XMLData product(root.GetNode(QStringLiteral("tolvane")));
    if (!product.Exists()) {
        feed.Result = Reading::ProductMissing;
        return feed;
    }
    feed.Result = Reading::ProductFound;
    feed.Version = QString::fromUtf8(product.GetRawString(QStringLiteral("version"), {}));
    feed.DownloadAddress = QString::fromUtf8(product.GetRawString(QStringLiteral("macpath"), {}));
    feed.ReleaseNotes = QString::fromUtf8(product.GetRawString(QStringLiteral("releasenotes"), {}));
    return feed;
}

std::int32_t UpdateFeed::Comparison(const QString& runningVersion) const
{
    // The feed's version comes first, so 1 means the feed is newer: feed "2.2.0" against running
    // "2.1.0" gives 1. Swapping the two would turn the messages round and offer older versions.
    return GlobalMethods::CompareVersions(Version, runningVersion);
}

QString UpdateFeed::StatusMessage(const QString& runningVersion) const
{
    switch (Result) {
    case Reading::NotParsed:
        return QStringLiteral("Software Update XML could not be parsed.");
    case Reading::ProductMissing:
        return QStringLiteral("Software not found in Software Update XML feed.");
    case Reading::ProductFound:
        break;
    }
    // Reached only with ProductFound, as the other readings have returned. default takes the 1 for
    // a newer feed, the same value on which ParsePage offers the update.
    switch (Comparison(runningVersion)) {
    case 0:
        return QStringLiteral("No new software updates were available.");
    case -1:
        return QStringLiteral("This copy is newer than posted on our site!");
    default:
        return QStringLiteral("An update to version ") + Version + QStringLiteral(" is available.");
    }
}

// Notes of nothing but white space count as none. Trimming serves that test only; other notes go
// into the page unchanged, markup included.
QString UpdateFeed::ReleaseNotesPage(const QString& releaseNotes)
{
    // A feed without notes would leave a blank white box under "What's new": the box says so.
    const QString body = releaseNotes.trimmed().isEmpty()
                             ? QStringLiteral("<p style='color:#555555'>") + NoReleaseNotesText() + QStringLiteral("</p>")
                             : releaseNotes;
    return QStringLiteral("<html><head><title>Update Available</title>"
                          "<style type='text/css'>body {font-family:Verdana;font-size:11px;padding:0px;margin:10px;}"
                          "</style></head><body bgcolor='#FFFFFF'>") +
           body + QStringLiteral("</body></html>");
}

QString UpdateFeed::NoReleaseNotesText()
{
    return QStringLiteral("No release notes were posted for this version.");
}
