#include "UpdateTestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

bool SpinUntil(const std::function<bool()>& test, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!test()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void Spin(int milliseconds)
{
    SpinUntil([] { return false; }, milliseconds);
}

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
