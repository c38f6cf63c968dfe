#include "controls/ComboBoxBugFix.h"

#include "PixelTesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ComboBoxTest : public ::testing::Test {
protected:
    void Open(std::initializer_list<const char*> rows)
    {
        for (const char* row : rows)
            box.AddRow(QString::fromLatin1(row));
        box.resize(200, 24);
        ASSERT_TRUE(ShowFocused(box));
        QObject::connect(&box, &ComboBoxBugFix::TextChanged, [this] { ++changes; });
    }

    void Type(const QString& keys) { QTest::keyClicks(&box, keys); }
    QString Selected() const { return box.Text().mid(box.SelStart(), box.SelLength()); }

    ComboBoxBugFix box;
    int changes = 0;
};

TEST_F(ComboBoxTest, TypingCompletesFromTheFirstLongerRow)
{
    Open({"Apple", "Apricot"});
    struct Step {
        char key;
        const char* text;
        const char* selected;
    };
    for (const Step& step : {Step{'a', "apple", "pple"}, Step{'p', "apple", "ple"}, Step{'r', "apricot", "icot"}}) {
        QTest::keyClick(&box, step.key);
        EXPECT_EQ(box.Text(), QString::fromLatin1(step.text)) << step.key;
        EXPECT_EQ(Selected(), QString::fromLatin1(step.selected)) << step.key;
    }
    // Backspace removes the completed part and leaves what was typed.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QStringLiteral("apr"));
}

TEST_F(ComboBoxTest, ARowEqualToTheTypedTextIsPassedOver)
{
    Open({"ab", "abc"});
    Type(QStringLiteral("ab"));
    EXPECT_EQ(box.Text(), QStringLiteral("abc"));
    EXPECT_EQ(Selected(), QStringLiteral("c"));
}

TEST_F(ComboBoxTest, WithTheCaretAwayFromTheEndNothingIsCompleted)
{
    Open({"abc"});
    box.SetText(QStringLiteral("a"));
    box.SetSelection(0, 0);
    QTest::keyClick(&box, 'b');
    EXPECT_EQ(box.Text(), QStringLiteral("ba"));
}

TEST_F(ComboBoxTest, WithoutRowsEveryKeyReachesTheText)
{
    Open({});
    Type(QStringLiteral("snow"));
    EXPECT_EQ(box.Text(), QStringLiteral("snow"));
    EXPECT_EQ(box.SelLength(), 0);
}

TEST_F(ComboBoxTest, AKeyOverTheWholeSelectedTextCompletesFromItAlone)
{
    Open({"b", "bee", "bell"});
    box.SetText(QStringLiteral("zzz"));
    box.SetSelection(0, 3);
    QTest::keyClick(&box, 'b');
    EXPECT_EQ(box.Text(), QStringLiteral("bee"));
    EXPECT_EQ(Selected(), QStringLiteral("ee"));
}

TEST_F(ComboBoxTest, EveryChangeIsReportedAndAMissedOneCaughtUpAtFocusLoss)
{
    Open({});
    Type(QStringLiteral("ab"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box.LastChangedText, QStringLiteral("ab"));

    box.RaiseNeededTextChange();
    box.LastChangedText = QStringLiteral("AB");  // a case change alone is no difference
    box.RaiseNeededTextChange();
    EXPECT_EQ(changes, 2);

    box.LastChangedText = QStringLiteral("a");  // a change the platform did not report
    box.RaiseNeededTextChange();
    EXPECT_EQ(changes, 3);
    int lost = 0;
    QObject::connect(&box, &ComboBoxBugFix::LostFocus, [&] { ++lost; });
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(changes, 5);  // raised at each loss, as the text still differs
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(box.LastChangedText, QStringLiteral("a"));
}

TEST_F(ComboBoxTest, AClickFocusesTheBoxBeforeItIsReported)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* combo = new ComboBoxBugFix(&window);
    combo->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    other->setFocus();
    QTest::qWait(30);
    int focused = 0;
    QStringList seen;
    QObject::connect(combo, &ComboBoxBugFix::GotFocus, [&] { ++focused; });
    QObject::connect(combo, &ComboBoxBugFix::MouseDown, [&](int x, int y, bool& handled) {
        seen << QStringLiteral("%1 %2,%3").arg(combo->hasFocus()).arg(x).arg(y);
        handled = true;
    });
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    const QPoint p = combo->lineEdit()->mapTo(combo, QPoint(5, 5));
    const QString expected = QStringLiteral("1 %1,%2").arg(p.x()).arg(p.y());
    EXPECT_EQ(seen, (QStringList{expected, expected}));
    EXPECT_EQ(focused, 1);
}

TEST_F(ComboBoxTest, ARowIsAddedWithItsTagAndThePlatformCompletionIsOff)
{
    box.SetAutoComplete(true);
    box.AddRowWithTagZRQ(QStringLiteral("North Pole"), 90);
    Open({});
    EXPECT_EQ(box.Text(), QString());  // adding a row leaves the text as it was
    EXPECT_FALSE(box.AutoComplete());
    EXPECT_EQ(box.completer(), nullptr);
    EXPECT_EQ(box.ListCount(), 1);
    EXPECT_EQ(box.RowTag(0), QVariant(90));
    Type(QStringLiteral("n"));
    EXPECT_EQ(box.Text(), QStringLiteral("north Pole"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.ListCount(), 1);  // Return adds no row
}

}  // namespace
