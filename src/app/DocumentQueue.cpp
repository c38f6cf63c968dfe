/*
 * A single-shot timer drives the queue: Enqueue arms it when nothing is being opened, and OpenNext
 * opens one document per shot and arms it again while others wait.
 */
#include "app/DocumentQueue.h"

#include <QApplication>

namespace {
// How often a waiting document looks again whether the modal window in its way has gone.
constexpr int kModalRecheckMs = 200;
}  // namespace

DocumentQueue::DocumentQueue(Opener opener, QObject* parent) : QObject(parent), opener_(std::move(opener))
{
    next_.setSingleShot(true);
    connect(&next_, &QTimer::timeout, this, &DocumentQueue::OpenNext);
}

bool DocumentQueue::Enqueue(const FolderItem& document)
{
    if (waiting_.contains(document))
        return true;
    if (waiting_.size() >= kMaxWaiting)
        return false;
    waiting_.append(document);
    if (!opening_ && !next_.isActive())
        next_.start(0);
    return true;
}

void DocumentQueue::OpenNext()
{
    if (opening_ || waiting_.isEmpty())
        return;
    if (QApplication::activeModalWidget()) {
        next_.start(kModalRecheckMs);
        return;
    }
    // The opener can run an event loop of its own, where new documents may arrive; the flag makes
    // Enqueue only store them, and the timer is armed once the opener has returned.
    opening_ = true;
    const FolderItem document = waiting_.takeFirst();
    opener_(document);
    opening_ = false;
    if (!waiting_.isEmpty())
        next_.start(0);
}
