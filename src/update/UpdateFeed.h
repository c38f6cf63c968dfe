#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// What an answer of the maker's update feed says about this product: the first "tolvane"
// element under the document's root, with its "version", "macpath" (the download address) and
// "releasenotes" (HTML); each reads empty when missing.
struct UpdateFeed {
    enum class Reading { NotParsed, ProductMissing, ProductFound };

    Reading Result = Reading::NotParsed;
    QString Version;
    QString DownloadAddress;
    QString ReleaseNotes;

    // Never fails: an empty answer, or one that is not well-formed XML, reads NotParsed.
    static UpdateFeed Read(const QByteArray& content);

    // CompareVersions of the feed's version against the running one (1: the feed's is newer).
    std::int32_t Comparison(const QString& runningVersion) const;
    // The status message the check stores for this answer.
    QString StatusMessage(const QString& runningVersion) const;

    // The page the update-available window shows the release notes in; for notes that are
    // empty or only blanks, the page says that there are none.
    static QString ReleaseNotesPage(const QString& releaseNotes);
    static QString NoReleaseNotesText();
};
