/*
 * A modal dialog that shows a system profile read-only and turns the user's choice into a bool.
 * Ask is the way in: it returns the answer of an installed ReviewProfile if there is one, and
 * otherwise runs the dialog until the user ends it.
 */
#include "bugreport/ProfileReview.h"

#include "bugreport/ReportServices.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ProfileReview::ProfileReview(const QString& profile, QWidget* parent)
    : QDialog(parent), txtProfile_(new QPlainTextEdit(this)), btnSend_(new QPushButton(QStringLiteral("Send Report"), this)),
      btnCancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("System Profile"));
    setModal(true);
    auto* info = new QLabel(QStringLiteral("This system profile will be sent with your report. To send the report "
                                           "without it, choose Cancel and uncheck \"Include system profiler report\"."),
                            this);
    info->setWordWrap(true);
    txtProfile_->setReadOnly(true);
    txtProfile_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtProfile_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtProfile_->setPlainText(profile);
    btnSend_->setDefault(true);
    // accept makes exec return Accepted. Cancel, Escape and closing the window end in Rejected, so
    // Ask is true only for Send Report.
    connect(btnSend_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCancel_);
    buttons->addStretch();
    buttons->addWidget(btnSend_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    // Stretch 1 gives the profile the extra height when the dialog grows.
    layout->addWidget(txtProfile_, 1);
    layout->addLayout(buttons);
    resize(600, 480);
}

bool ProfileReview::Ask(const QString& profile, QWidget* parent)
{
    if (const auto answer = ReportServices::Installed().ReviewProfile)
        return answer(profile);
    ProfileReview review(profile, parent);
    return review.exec() == QDialog::Accepted;
}
