/*
 * Sends an alert to the installed presenter if there is one, otherwise shows a standard message
 * box. Either way the alert is modal, so Alert returns only after it has been answered.
 */
#include "platform/MessagePresenter.h"

#include "platform/PlatformServices.h"

#include <QApplication>
#include <QMessageBox>

MessagePresenter* MessagePresenter::Installed()
{
    return PlatformServices::InstalledMessages();
}

void MessagePresenter::Alert(const QString& header, const QString& description)
{
    if (MessagePresenter* installed = Installed()) {
        installed->Present(header, description, true);
        return;
    }
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    // Plain text: a message may quote file names or server answers, never markup.
    box.setText(description.isEmpty() ? header : header + QStringLiteral("\n\n") + description);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
