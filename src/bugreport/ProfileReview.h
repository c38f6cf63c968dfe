#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// Shows the user the whole system profile before a report carries it away, and asks whether to
// send it. Nothing of the profile leaves the computer without the user having seen it.
class ProfileReview : public QDialog {
    Q_OBJECT
public:
    explicit ProfileReview(const QString& profile, QWidget* parent = nullptr);

    QPlainTextEdit* txtProfile() const { return txtProfile_; }
    QPushButton* btnSend() const { return btnSend_; }
    QPushButton* btnCancel() const { return btnCancel_; }

    // Asks modally; true when the user chose to send. Tests answer in the user's place
    // (ReportServices::ReviewProfile).
    static bool Ask(const QString& profile, QWidget* parent);

private:
    QPlainTextEdit* txtProfile_;
    QPushButton* btnSend_;
    QPushButton* btnCancel_;
};
