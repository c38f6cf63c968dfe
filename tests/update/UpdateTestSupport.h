#pragma once

#include "platform/WindowList.h"

#include "net/NetTestSupport.h"

#include <QList>
#include <QObject>
#include <QPair>

class UpdateCheckStatus;

// The update check's status as the windows that show it see it, with every state of the
// progress bar it passed through while it lives.
class StatusRecorder : public QObject {
public:
    StatusRecorder();

    static const UpdateCheckStatus& Status();

    // Value and maximum of the bar, each time they changed.
    QList<QPair<int, int>> ProgressStates;
};

using WindowList::OpenWindowsOf;
