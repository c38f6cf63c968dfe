#pragma once

#include <QComboBox>
#include <QString>
#include <QVariant>

// A pop-up list of rows, one of them selected (ListIndex, -1 for none), whose rows carry tags
// and can be selected by their tag or their text, with a fallback when the value is not found.
class PopupMenuZRQ : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenuZRQ(QWidget* parent = nullptr);
    ~PopupMenuZRQ() override;

    // Appends a row and gives it the tag.
    void AddRowWithTagZRQ(const QString& text, const QVariant& tag);

    // Selects the first row whose tag equals value (byTag) or whose text equals it as text,
    // letter case aside. When none does: with fallbackIsValue, the first row that matches
    // fallback the same way, else none; otherwise fallback is a row index (-1 and -2: none).
    void SetPopupSelectionZRQ(const QVariant& value, bool byTag, const QVariant& fallback, bool fallbackIsValue);

    int ListCount() const { return count(); }
    QString List(int row) const { return itemText(row); }
    QVariant RowTag(int row) const { return itemData(row); }
    void SetRowTag(int row, const QVariant& tag) { setItemData(row, tag); }
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index) { setCurrentIndex(index); }

private:
    // The first row that matches value; -1 for none.
    int Find(const QVariant& value, bool byTag) const;
};
