/*
 * Records the shared status's progress-bar states in order, skipping a repeat of the last one,
 * until the recorder is destroyed and Qt drops the connection.
 */
#include "UpdateTestSupport.h"

#include "common/UpdateCheckStatus.h"

StatusRecorder::StatusRecorder()
{
    connect(&UpdateCheckStatus::Shared(), &UpdateCheckStatus::ProgressChanged, this, [this](int value, int maximum) {
        const QPair<int, int> state{value, maximum};
        if (ProgressStates.isEmpty() || ProgressStates.last() != state)
            ProgressStates.append(state);
    });
}

const UpdateCheckStatus& StatusRecorder::Status()
{
    return UpdateCheckStatus::Shared();
}
