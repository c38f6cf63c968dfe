#pragma once

#include <QComboBox>
#include <QString>
#include <QVariant>

// An editable combo box that completes what the user types from its own rows: the first row
// (from the top) that begins with the typed text, letter case aside, and is longer than it
// fills in the rest, selected, so the next key replaces it. The platform's completion is off.
// A click gives it the focus; text changes are reported through TextChanged, and a change the
// platform did not report is caught up when the box loses the focus. Texts compare without
// regard to letter case. A screen reader reads the box's accessible name.
class ComboBoxBugFix : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBoxBugFix(QWidget* parent = nullptr);
    ~ComboBoxBugFix() override;

    // Runs the Open handling once; the first showing of the box does it too.
    void OpenControl();

    // The text as it stood at the last change the platform reported.
    QString LastChangedText;

    // Raises TextChanged when the text differs from LastChangedText (which it leaves as it is).
    void RaiseNeededTextChange();
    // Appends a row; the text stays as it is (no row becomes the chosen one by being added).
    void AddRow(const QString& text);
    // Appends a row and gives it the tag.
    void AddRowWithTagZRQ(const QString& text, const QVariant& tag);

    // The platform's own completion, asked for by a layout; switched off at Open.
    bool AutoComplete() const;
    void SetAutoComplete(bool on);

    // The edited text and its selection, in characters.
    QString Text() const { return currentText(); }
    void SetText(const QString& text);
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int start, int length);
    int ListCount() const { return count(); }
    QString List(int row) const { return itemText(row); }
    QVariant RowTag(int row) const { return itemData(row); }
    void SetRowTag(int row, const QVariant& tag) { setItemData(row, tag); }

Q_SIGNALS:
    void TextChanged();
    void MouseDown(int x, int y, bool& handled);
    void LostFocus();
    void GotFocus();
    void Open();

protected:
    // The events the box raises; each default raises the signal of its name, and a subclass
    // takes one over by overriding it. Event_MouseDown runs once the press gave the focus.
    virtual void Event_TextChanged();
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_Open();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The button of the press being handled (the right one asks for a contextual menu).
    bool IsContextualClick() const { return pressButton_ == Qt::RightButton; }

private:
    // Completes the typed key from the rows; true when it consumed the key.
    bool Complete(const QString& key);
    // A press on the box or its text: the box's MouseDown, with the button kept for its time.
    bool HandlePress(const QPoint& at, Qt::MouseButton button);
    void PlatformTextChanged();

    bool mHasFocus = false;
    bool mAutoCompleteZRQ = false;
    bool autoComplete_ = false;
    bool opened_ = false;
    Qt::MouseButton pressButton_ = Qt::NoButton;
};
