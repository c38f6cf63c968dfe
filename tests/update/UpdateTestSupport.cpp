#include "UpdateTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

FakePreferencesWindow::FakePreferencesWindow()
    : lastMessage_(new QLabel(QStringLiteral("Not checked."), this)),
      lastChecked_(new QLabel(QStringLiteral("Never"), this)),
      progress_(new QProgressBar(this)),
      checkNow_(new QPushButton(QStringLiteral("Check Now"), this)),
      checkAtStartup_(new QCheckBox(QStringLiteral("Check for updates on launch"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    progress_->setMaximum(100);
    progress_->setVisible(false);
}

void FakePreferencesWindow::SampleProgress()
{
    const QPair<int, int> state{progress_->value(), progress_->maximum()};
    if (ProgressStates.isEmpty() || ProgressStates.last() != state)
        ProgressStates.append(state);
}
