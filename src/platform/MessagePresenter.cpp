#include "platform/MessagePresenter.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MessagePresenter* gInstalled = nullptr;
}  // namespace

MessagePresenter* MessagePresenter::Installed()
{
    return gInstalled;
}

void MessagePresenter::Install(MessagePresenter* presenter)
{
    gInstalled = presenter;
}

void MessagePresenter::Alert(const QString& header, const QString& description)
{
    if (gInstalled) {
        gInstalled->Present(header, description, true);
        return;
    }
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    // Plain text: a message may quote file names or server answers, never markup.
    box.setText(description.isEmpty() ? header : header + QStringLiteral("\n\n") + description);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

MessageRecorder::MessageRecorder() : previous_(MessagePresenter::Installed())
{
    MessagePresenter::Install(this);
}

MessageRecorder::~MessageRecorder()
{
    MessagePresenter::Install(previous_);
}

void MessageRecorder::Present(const QString& header, const QString& description, bool modal)
{
    messages_.append({header, description, modal});
}
