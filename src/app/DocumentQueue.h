#pragma once

#include "platform/FolderItem.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

// The documents waiting to be opened, opened one at a time in the order they came. Opening a
// document may show a modal message; the next one waits until that message is answered and
// opening has returned, and none is opened while any modal window is up, so that documents
// arriving in a stream never open inside one another's messages. Only kMaxWaiting documents
// wait; a document that is already waiting is not added again.
class DocumentQueue : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxWaiting = 32;

    using Opener = std::function<void(const FolderItem& document)>;
    explicit DocumentQueue(Opener opener, QObject* parent = nullptr);

    // Adds the document after those waiting; false when too many wait already (it is dropped).
    bool Enqueue(const FolderItem& document);
    qsizetype Waiting() const { return waiting_.size(); }

private:
    void OpenNext();

    Opener opener_;
    QList<FolderItem> waiting_;
    bool opening_ = false;
    QTimer next_;
};
