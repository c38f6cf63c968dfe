/*
 * Fills a non-editable combo box with tagged rows and selects one by a scan from the top, used
 * first for the value and then, if asked, for the fallback.
 */
#include "controls/PopupMenuZRQ.h"

#include "platform/VariantConversion.h"

PopupMenuZRQ::PopupMenuZRQ(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
}

PopupMenuZRQ::~PopupMenuZRQ() = default;

void PopupMenuZRQ::AddRowWithTagZRQ(const QString& text, const QVariant& tag)
{
    addItem(text);
    // Tagged only after addItem has returned, so a slot that Qt runs while the row is being added
    // sees no tag yet.
    SetRowTag(count() - 1, tag);
}

int PopupMenuZRQ::Find(const QVariant& value, bool byTag) const
{
    const QString asText = value.toString();
    for (int row = 0; row < count(); ++row) {
        const bool match = byTag ? RowTag(row) == value : List(row).compare(asText, Qt::CaseInsensitive) == 0;
        if (match)
            return row;
    }
    return -1;
}

void PopupMenuZRQ::SetPopupSelectionZRQ(const QVariant& value, bool byTag, const QVariant& fallback,
                                        bool fallbackIsValue)
{
    int row = Find(value, byTag);
    if (row < 0) {
        if (fallbackIsValue) {
            row = Find(fallback, byTag);
        } else {
            row = VariantConversion::ToInt32(fallback);
            if (row == -2)
                row = -1;
        }
    }
    SetListIndex(row);
}
