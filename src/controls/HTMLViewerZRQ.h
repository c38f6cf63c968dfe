#pragma once

#include "platform/FolderItem.h"
#include "platform/MenuCommandTarget.h"

#include <QByteArray>
#include <QString>
#include <QTextBrowser>
#include <vector>

// The program's HTML viewer. It shows pages that come from the maker's server (release notes,
// update notes, web notices), so it runs no scripts and fetches nothing by itself: a page may
// show images embedded in it (data: addresses) and, for a page loaded from a file of the
// program, the files beside it, and nothing else. A link opens in the user's browser; a link
// to a place in the page scrolls there.
//
// A page held as text is shown through a temporary file of its own (LoadTemporaryPageZRQ); the
// viewer deletes every such file when it goes, the later ones first.
class HTMLViewerZRQ : public QTextBrowser, public MenuCommandTarget {
    Q_OBJECT
public:
    explicit HTMLViewerZRQ(QWidget* parent = nullptr);
    ~HTMLViewerZRQ() override;

    // Whether pages can be shown at all (always, with this engine).
    static bool IsAvailable();

    // The largest page or picture that is read from a file. A page of the program and its
    // pictures hold some kilobytes; a file many times larger is damage, and is not read.
    static constexpr qint64 kLargestFile = 16 * 1024 * 1024;

    // Shows an HTML file of the program (the bundle's release notes, say). False, with the
    // viewer showing what it showed, when the file is no regular file of at most kLargestFile
    // bytes (it is found so without waiting: a named pipe is not waited at). A picture the page
    // names beside it is shown under the same rule, or left out.
    bool LoadPage(const FolderItem& file);

    // Shows the text as a page: it is written unchanged (UTF-8, no byte-order mark) into a new
    // temporary file, created exclusively and readable by the user alone, which is then loaded.
    // When no file can be had, written or found afterwards, the user is told, nothing stays on
    // the disk and the viewer keeps what it showed.
    void LoadTemporaryPageZRQ(const QString& html);
    // The same for bytes already in an encoding, preceded by that encoding's byte-order mark
    // (none for UTF-8); the engine reads the mark.
    void LoadTemporaryPageZRQ(const QByteArray& bytesWithMark);

    // The temporary files written and loaded so far, in loading order.
    const std::vector<FolderItem>& TemporaryPages() const { return xLoadTempPages; }

    // The Edit menu while the viewer has the focus: Copy and Select All work on the page; Cut,
    // Paste and Delete are answered and change nothing (a page cannot be edited).
    void EnableMenuItems() override;
    bool MenuCommand(const MenuItem& item) override;

Q_SIGNALS:
    // A link to another place (not within the page) was followed: it went to the browser.
    void LinkOpened(const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void FollowLink(const QUrl& url);
    void ShowFile(const FolderItem& file, bool neighboursAllowed);
    bool IsAllowedResource(const QUrl& url) const;
    QVariant PageResource(int type, const QUrl& name) const;

    std::vector<FolderItem> xLoadTempPages;
    QUrl page_;           // the file shown
    QString pageFolder_;  // the folder whose files the page may show; empty: none
};
