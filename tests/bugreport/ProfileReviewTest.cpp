/*
 * Checks how the system profile is put before the user: once through the real modal dialog,
 * answered by a queued mouse click, and once with the answer supplied by
 * ReportServices::ReviewProfile. The click has to be queued before Ask is called, because Ask does
 * not return until the review is answered. The second test clears the function it installed, so
 * that its answer does not reach later tests.
 */
#include "bugreport/ProfileReview.h"
#include "bugreport/ReportServices.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the review that will come up with the button chosen, reading what it shows first.
void AnswerWhenShown(bool send, QString& shown, QImage& picture)
{
    // The zero timer fires once an event loop runs, here the one of the dialog that Ask opens;
    // shown and picture are held by reference and must outlive that call.
    QTimer::singleShot(0, [send, &shown, &picture] {
        auto* review = qobject_cast<ProfileReview*>(QApplication::activeModalWidget());
        ASSERT_NE(review, nullptr);
        shown = review->txtProfile()->toPlainText();
        EXPECT_TRUE(review->txtProfile()->isReadOnly());
        picture = review->grab().toImage();
        QTest::mouseClick(send ? review->btnSend() : review->btnCancel(), Qt::LeftButton);
    });
}

}  // namespace

TEST(ProfileReview, TheUserSeesTheWholeProfileAndChoosesWhetherItGoes)
{
    QString profile;
    for (int i = 0; i < 400; ++i)
        profile += QStringLiteral("Line %1 of the profile\n").arg(i);
    for (const bool send : {true, false}) {
        QString shown;
        QImage picture;
        AnswerWhenShown(send, shown, picture);
        EXPECT_EQ(ProfileReview::Ask(profile, nullptr), send);
        EXPECT_EQ(shown, profile) << "every line, not a part";
        ASSERT_FALSE(picture.isNull());
        EXPECT_GE(picture.width(), 400);
        // Text is drawn: the picture is not one plain colour.
        const QRgb corner = picture.pixel(5, 5);
        bool inked = false;
        // Every third pixel each way is enough to meet a letter. A pixel is ink when its grey is
        // more than 80 below the corner's: against 255, 174 counts and 175 does not.
        for (int y = 0; y < picture.height() && !inked; y += 3)
            for (int x = 0; x < picture.width() && !inked; x += 3)
                inked = qGray(picture.pixel(x, y)) + 80 < qGray(corner);
        EXPECT_TRUE(inked);
    }
}

TEST(ProfileReview, TestsCanAnswerInTheUsersPlace)
{
    QString asked;
    ChangeServices<ReportServices>([&](auto& services) {
        services.ReviewProfile = [&asked](const QString& profile) {
            asked = profile;
            return false;
        };
    });
    EXPECT_FALSE(ProfileReview::Ask(QStringLiteral("the profile"), nullptr));
    EXPECT_EQ(asked, QStringLiteral("the profile"));
    ChangeServices<ReportServices>([&](auto& services) { services.ReviewProfile = {}; });
}
